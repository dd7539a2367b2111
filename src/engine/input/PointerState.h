#pragma once
// The primary pointer (mouse or first finger) for one frame: held, where (pixels, y up from the
// bottom of the window) and how far it moved since the last frame.

#include <glm/vec2.hpp>

namespace Engine
{

struct PointerState
{
    bool Held = false;
    glm::vec2 Position{0.0f};
    glm::vec2 Delta{0.0f};
    // A finger on a touch screen holds it (a mouse or a pen does not).
    bool Touch = false;
};

} // namespace Engine
