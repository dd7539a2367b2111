#pragma once
// The game in a window: opens it with the render, input and audio systems, dresses the main scene
// (sun, sky, fog, the camera rig and its switch) and runs paced frames with back-to-back matches,
// or renders one screenshot at a given game time.

#include "app/WindowedMatchFlow.h"
#include "app/WindowedSettings.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace Engine
{
class RenderSystem;
class Runtime;
class SceneObject;
} // namespace Engine

namespace App
{

class WindowedRunner
{
public:
    // Opens the window and adds the render, input and audio systems to runtime; nullptr, with one
    // log line, when there is no display or no OpenGL 3.3 context (the caller then runs headless).
    static std::unique_ptr<WindowedRunner> Open(Engine::Runtime& runtime, const WindowedSettings& settings);
    // As above, but the reason there is no window goes to problem instead of the log.
    static std::unique_ptr<WindowedRunner> Open(Engine::Runtime& runtime, const WindowedSettings& settings,
                                                std::string& problem);

    // Runs until the player quits, or until the screenshot is written; the exit code. Call it once
    // the main scene is loaded.
    int Run();

private:
    WindowedRunner(Engine::Runtime& runtime, Engine::RenderSystem& render, const WindowedSettings& settings)
        : m_Runtime(runtime), m_Render(render), m_Settings(settings)
    {
    }

    void DressScene();
    void AddLookAndLight();
    void AddGameObjects();
    int PlayUntilQuit();
    int TakeScreenshot();
    WindowedMatchFlow::Settings FlowSettings() const;
    // The screen the run was asked to go to is showing (always, when none was asked for).
    bool ScreenAppeared() const;

    Engine::Runtime& m_Runtime;
    Engine::RenderSystem& m_Render;
    WindowedSettings m_Settings;
    Engine::Ref<Engine::SceneObject> m_Game;
};

} // namespace App
