#pragma once
// What the last drawn frame cost: views, draw calls and triangles. Zero when headless.

#include <cstdint>

namespace Engine
{

struct RenderStats
{
    int Views = 0;
    int DrawCalls = 0;
    uint64_t Triangles = 0;
    // Frames the backend has drawn since the render system started.
    uint64_t FramesDrawn = 0;
};

} // namespace Engine
