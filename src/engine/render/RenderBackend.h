#pragma once
// The drawing device behind the render system: an OpenGL window, or the null backend of headless
// runs that draws nothing. It owns the window's event pump too.

#include "engine/render/DrawList.h"
#include "engine/render/RenderStats.h"
#include "engine/render/WindowEvents.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace Engine
{

class RenderBackend
{
public:
    virtual ~RenderBackend() = default;

    virtual const char* Name() const = 0;
    virtual bool IsHeadless() const = 0;
    // Pixels that can be drawn; zero while minimised.
    virtual glm::ivec2 DrawableSize() const = 0;
    virtual void PumpEvents(WindowEvents& events) = 0;
    // Draws the frame into the back buffer.
    virtual void Draw(const FrameDraw& frame, RenderStats& stats) = 0;
    virtual void Present() = 0;
    // The back buffer as RGBA, first row at the top; false when there is nothing to read.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    virtual void SetVSync(bool vsync) = 0;
    // Fills the desktop with the window, or gives it its own size again; nothing without a window.
    virtual void SetFullscreen(bool fullscreen) {}
};

} // namespace Engine
