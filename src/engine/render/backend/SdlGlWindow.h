#pragma once
// The game window: an SDL window with an OpenGL 3.3 core context, its event pump (quit, focus,
// minimise; the drawable size is read afresh every frame, so resizes need no event) and buffer swaps.

#include "engine/render/WindowEvents.h"
#include "engine/render/WindowSettings.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace Engine
{

class SdlGlWindow
{
public:
    // nullptr with a one-line reason when there is no display or no GL 3.3 core context.
    static std::unique_ptr<SdlGlWindow> Open(const WindowSettings& settings, std::string& problem);
    ~SdlGlWindow();
    SdlGlWindow(const SdlGlWindow&) = delete;
    SdlGlWindow& operator=(const SdlGlWindow&) = delete;

    glm::ivec2 DrawableSize() const;
    void PumpEvents(WindowEvents& events);
    void Swap();
    void SetVSync(bool vsync);
    // Desktop-sized full screen (no mode change), or the window again.
    void SetFullscreen(bool fullscreen);
    std::string RendererName() const;

private:
    SdlGlWindow() = default;

    SDL_Window* m_Window = nullptr;
    void* m_Context = nullptr;
    bool m_Minimised = false;
};

} // namespace Engine
