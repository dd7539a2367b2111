#include "app/WindowedRunner.h"

#include "app/ChatScreenShowcase.h"
#include "app/GiftsScreen.h"
#include "app/WindowedMatchFlow.h"
#include "app/WindowedPlaceholders.h"
#include "controller/Camera/CameraController.h"
#include "controller/Camera/CameraSwitchButton.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/FrameLimiter.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/UI/Input/UITouchControls.h"
#include "framework/UI/Shop/UIShopWindow.h"
#include "framework/UI/UIManager.h"
#include "framework/UI/Windows/UIMenuWindow.h"

#include <algorithm>

namespace App
{
namespace
{
// A screenshot run gives up when the game clock has not reached the moment after this many frames.
constexpr int ScreenshotFrameLimit = 60 * 600;
} // namespace

std::unique_ptr<WindowedRunner> WindowedRunner::Open(Engine::Runtime& runtime, const WindowedSettings& settings)
{
    std::string problem;
    std::unique_ptr<WindowedRunner> runner = Open(runtime, settings, problem);
    if (!runner)
    {
        Engine::Log::Warning("No game window (" + problem + "); running headless");
    }
    return runner;
}

std::unique_ptr<WindowedRunner> WindowedRunner::Open(Engine::Runtime& runtime, const WindowedSettings& settings,
                                                     std::string& problem)
{
    Engine::WindowSettings window;
    window.Width = settings.Width;
    window.Height = settings.Height;
    window.Fullscreen = settings.Fullscreen;
    std::unique_ptr<Engine::RenderBackend> backend = Engine::RenderSystem::CreateWindowed(window, problem);
    if (!backend)
    {
        return nullptr;
    }
    // The render system pumps the window's events, so it goes before the input system.
    Engine::RenderSystem& render = runtime.AddSystem<Engine::RenderSystem>(std::move(backend));
    Engine::Input& input = runtime.AddSystem<Engine::Input>();
    // The pointer starts free for the menu; the match flow holds it while a match is under way.
    if (settings.DesktopInput)
    {
        input.AddDesktopSources(false);
    }
    Engine::AudioSystem::Create(settings.ScreenshotPath ? Engine::AudioSystem::Backend::Null
                                                        : Engine::AudioSystem::Backend::OpenAL);
    return std::unique_ptr<WindowedRunner>(new WindowedRunner(runtime, render, settings));
}

int WindowedRunner::Run()
{
    DressScene();
    return m_Settings.ScreenshotPath ? TakeScreenshot() : PlayUntilQuit();
}

void WindowedRunner::DressScene()
{
    AddLookAndLight();
    AddGameObjects();
}

void WindowedRunner::AddLookAndLight()
{
    Engine::SceneObject& sun = Engine::SceneObject::Create("Sun");
    Engine::DirectionalLight& light = sun.AddComponent<Engine::DirectionalLight>();
    light.SetColour({1.0f, 0.93f, 0.82f});
    light.SetShadowDistance(45.0f);
    sun.GetTransform().SetEulerAngles({48.0f, -35.0f, 0.0f});
    m_Runtime.MarkSurviveSceneChanges(sun);

    // A hazy evening over a volcano: warm horizon, smoky fog that hides the far end of the map.
    Engine::RenderEnvironment& environment = m_Render.Environment();
    environment.SkyTop = {0.2f, 0.32f, 0.58f};
    environment.SkyHorizon = {0.93f, 0.7f, 0.55f};
    environment.SkyBottom = {0.32f, 0.2f, 0.16f};
    environment.AmbientSky = {0.5f, 0.5f, 0.58f};
    environment.AmbientGround = {0.3f, 0.2f, 0.16f};
    environment.Fog = Engine::FogMode::Linear;
    environment.FogColour = {0.85f, 0.68f, 0.58f};
    environment.FogStart = 35.0f;
    environment.FogEnd = 220.0f;
}

void WindowedRunner::AddGameObjects()
{
    // The rig configures itself from the content when it is first asked for.
    if (Controller::Camera::CameraController* rig = Controller::Camera::CameraController::Instance())
    {
        if (!rig->GetComponent<Engine::AudioListener>())
        {
            rig->Owner().AddComponent<Engine::AudioListener>();
        }
    }
    if (m_Settings.Touch)
    {
        if (auto* touch = m_Runtime.FindObjectOfType<Framework::UI::UITouchControls>(true))
        {
            touch->SetAlwaysShown(true);
        }
    }
    Engine::SceneObject& game = Engine::SceneObject::Create("WindowedGame");
    game.AddComponent<Controller::Camera::CameraSwitchButton>();
    game.AddComponent<WindowedPlaceholders>();
    game.AddComponent<WindowedMatchFlow>(FlowSettings());
    if (m_Settings.Screen == StartScreen::Chat)
    {
        game.AddComponent<ChatScreenShowcase>();
    }
    if (m_Settings.Screen == StartScreen::Gifts)
    {
        game.AddComponent<GiftsScreen>();
    }
    m_Runtime.MarkSurviveSceneChanges(game);
    m_Game = &game;
}

int WindowedRunner::PlayUntilQuit()
{
    // Each pass: sleep until the frame is due (never spin, minimised or not), then one frame in
    // the documented order (window events and input first, drawing and presenting last).
    Engine::FrameLimiter limiter(m_Runtime.GetClock().TargetFrameRate());
    while (!m_Runtime.QuitRequested())
    {
        // The game changes its target rate as it starts (the network layer asks for 120).
        limiter.SetTargetFrameRate(m_Runtime.GetClock().TargetFrameRate());
        const double delta = limiter.WaitForNextFrame();
        m_Runtime.RunFrame(std::min(delta, 0.25));
    }
    return 0;
}

WindowedMatchFlow::Settings WindowedRunner::FlowSettings() const
{
    WindowedMatchFlow::Settings flow;
    const bool toMatch = m_Settings.Screen == StartScreen::Match || m_Settings.Screen == StartScreen::Finish ||
                         m_Settings.Screen == StartScreen::Chat || m_Settings.Screen == StartScreen::Pause;
    flow.StartAtOnce = m_Settings.Autostart || toMatch;
    // A screenshot run leaves the pointer to whoever started it; the touch controls need it free.
    flow.CaptureMouseInMatch = m_Settings.DesktopInput && !m_Settings.ScreenshotPath && !m_Settings.Touch;
    flow.OpenSettings = m_Settings.Screen == StartScreen::Settings;
    flow.OpenShop = m_Settings.Screen == StartScreen::Shop;
    flow.PauseOnceWarm = m_Settings.Screen == StartScreen::Pause;
    // The finish screen stays up for whoever asked to see it.
    if (m_Settings.Autostart && m_Settings.Screen != StartScreen::Finish)
    {
        flow.CloseFinishAfter = m_Settings.OutcomeSeconds;
    }
    return flow;
}

bool WindowedRunner::ScreenAppeared() const
{
    if (!m_Settings.Screen)
    {
        return true;
    }
    const Engine::SceneObject* game = m_Game.Get();
    const WindowedMatchFlow* flow = game ? game->GetComponent<WindowedMatchFlow>() : nullptr;
    if (!flow)
    {
        return false;
    }
    switch (*m_Settings.Screen)
    {
    case StartScreen::Menu:
        return flow->CurrentStage() == WindowedMatchFlow::Stage::Menu;
    case StartScreen::Match:
    case StartScreen::Chat:
        return flow->CurrentStage() == WindowedMatchFlow::Stage::Playing;
    case StartScreen::Finish:
        return flow->CurrentStage() == WindowedMatchFlow::Stage::Finished;
    case StartScreen::Shop:
    {
        const Framework::UIManager* ui = Framework::UIManager::Instance();
        const Framework::UI::Shop::UIShopWindow* shop = ui ? ui->ShopWindow() : nullptr;
        return flow->CurrentStage() == WindowedMatchFlow::Stage::Menu && shop && shop->IsOpened();
    }
    case StartScreen::Gifts:
        return game->GetComponent<GiftsScreen>() && game->GetComponent<GiftsScreen>()->Shown();
    case StartScreen::Settings:
        return flow->CurrentStage() == WindowedMatchFlow::Stage::Menu && flow->SettingsShown();
    case StartScreen::Pause:
        return flow->CurrentStage() == WindowedMatchFlow::Stage::Playing && flow->Paused();
    }
    return false;
}

int WindowedRunner::TakeScreenshot()
{
    // Fixed steps, so the same moment of the same seeded game comes out each time. Without a screen
    // the time counts from the start of the run, else from the frame the screen appeared in.
    const double step = 1.0 / 60.0;
    std::optional<double> appeared;
    for (int frame = 0; frame < ScreenshotFrameLimit && !m_Runtime.QuitRequested(); ++frame)
    {
        const double now = m_Runtime.GetClock().NowPrecise();
        if (!appeared && ScreenAppeared())
        {
            appeared = m_Settings.Screen ? now : 0.0;
        }
        if (appeared && now - *appeared >= m_Settings.ScreenshotAt - 1e-6)
        {
            return m_Render.SaveScreenshot(*m_Settings.ScreenshotPath) ? 0 : 1;
        }
        m_Runtime.RunFrame(step);
    }
    Engine::Log::Error(appeared ? "The game never reached " + std::to_string(m_Settings.ScreenshotAt) +
                                      " s for the screenshot"
                                : std::string("The game never reached the screen for the screenshot"));
    return 1;
}

} // namespace App
