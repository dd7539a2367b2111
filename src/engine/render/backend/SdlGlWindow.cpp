/*
 * Opens the game's window with its GL context and turns SDL events into calls on WindowEvents.
 * Open goes through its checks in order: a display variable, the X probe, SDL itself, the window,
 * the context and its version. The first failure gives a reason and no window. The object exists
 * from the moment SDL is initialised, so its destructor undoes whatever part was reached.
 * PumpEvents also maintains the minimised flag that DrawableSize reads.
 */
#include "engine/render/backend/SdlGlWindow.h"

#include "engine/core/Log.h"
#include "engine/render/backend/X11DisplayProbe.h"

#include <SDL.h>
#include <cstdlib>
#include <epoxy/gl.h>
#include <string_view>

namespace Engine
{
namespace
{
// How long a display may take to answer before the game runs without a window.
constexpr int DisplayAnswerMs = 2000;
} // namespace

std::unique_ptr<SdlGlWindow> SdlGlWindow::Open(const WindowSettings& settings, std::string& problem)
{
    const char* display = std::getenv("DISPLAY");
    // A Wayland session without DISPLAY is enough to go on; the X probe is then skipped because
    // display is null.
    if (!display && !std::getenv("WAYLAND_DISPLAY"))
    {
        problem = "no display (DISPLAY is not set)";
        return nullptr;
    }
    // SDL tries X11 first when DISPLAY is set, and waits for ever on a server that never answers.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // The probe runs for a non-empty DISPLAY when the driver is unset or exactly "x11"; with
    // another driver named, X is not asked.
    if (display && *display && (!driver || std::string_view(driver) == "x11") &&
        !X11DisplayProbe::Answers(display, DisplayAnswerMs, problem))
    {
        problem = "no display: " + problem;
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        problem = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // Created only after SDL started, so the destructor's SDL_QuitSubSystem matches a successful
    // init on every return below. The private constructor rules out make_unique.
    std::unique_ptr<SdlGlWindow> window(new SdlGlWindow());
    // SDL reads these attributes when the window and context are created, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (settings.Fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window->m_Window = SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        settings.Width, settings.Height, flags);
    if (!window->m_Window)
    {
        problem = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    window->m_Context = SDL_GL_CreateContext(window->m_Window);
    if (!window->m_Context)
    {
        problem = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // Creating the context made it current, which this query needs. It returns ten times the major
    // version plus the minor: 3.3 gives 33, 2.1 gives 21 and is refused.
    if (epoxy_gl_version() < 33)
    {
        problem = "no OpenGL 3.3 core context (got " + std::to_string(epoxy_gl_version()) + ")";
        return nullptr;
    }
    window->SetVSync(settings.VSync);
    return window;
}

SdlGlWindow::~SdlGlWindow()
{
    // Either pointer may be null after a failed Open. The context goes before the window it was
    // made for.
    if (m_Context)
    {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_Context));
    }
    if (m_Window)
    {
        SDL_DestroyWindow(m_Window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 SdlGlWindow::DrawableSize() const
{
    // A minimised window reports 0 by 0, so callers must not divide by the height unchecked.
    if (m_Minimised)
    {
        return glm::ivec2(0);
    }
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(m_Window, &width, &height);
    return glm::ivec2(width, height);
}

void SdlGlWindow::PumpEvents(WindowEvents& events)
{
    SDL_Event event;
    // Drains the whole queue on each call; events not handled below are dropped.
    while (SDL_PollEvent(&event))
    {
        if (event.type == SDL_QUIT)
        {
            events.OnQuitRequested();
        }
        else if (event.type == SDL_WINDOWEVENT)
        {
            switch (event.window.event)
            {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                events.OnFocusChanged(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                events.OnFocusChanged(false);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                m_Minimised = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            // A minimised window can come back maximised, so both events clear the flag.
            case SDL_WINDOWEVENT_MAXIMIZED:
                m_Minimised = false;
                break;
            default:
                break;
            }
        }
    }
}

void SdlGlWindow::Swap()
{
    SDL_GL_SwapWindow(m_Window);
}

void SdlGlWindow::SetVSync(bool vsync)
{
    // The swap interval belongs to the current context, so Open calls this after creating one.
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
}

void SdlGlWindow::SetFullscreen(bool fullscreen)
{
    // A failure is logged and the window stays in use as it was.
    if (SDL_SetWindowFullscreen(m_Window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    {
        Log::Warning(std::string("Cannot change the window's full screen: ") + SDL_GetError());
    }
}

std::string SdlGlWindow::RendererName() const
{
    const GLubyte* name = glGetString(GL_RENDERER);
    // glGetString returns null on an error, and a std::string must not be built from null.
    return name ? reinterpret_cast<const char*>(name) : "unknown";
}

} // namespace Engine
