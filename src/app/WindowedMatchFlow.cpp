#include "app/WindowedMatchFlow.h"

#include "controller/Events/Events.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/Maps/MapManager.h"
#include "kitbase/Events/EventHandler.h"

namespace App
{
namespace
{
Kitbase::Action<Framework::GameFinish> FinishedAction(WindowedMatchFlow* flow)
{
    return Kitbase::Action<Framework::GameFinish>::Bind(flow, &WindowedMatchFlow::OnGameFinished, "OnGameFinished");
}
} // namespace

void WindowedMatchFlow::OnCreate()
{
    m_BaseSceneCount = Engine::Runtime::Current().Scenes().Scenes().size();
    Kitbase::EventHandler::Subscribe(Events::OnGameFinished, FinishedAction(this));
}

void WindowedMatchFlow::OnDestroy()
{
    Kitbase::EventHandler::Unsubscribe(Events::OnGameFinished, FinishedAction(this));
}

void WindowedMatchFlow::OnGameFinished(Framework::GameFinish finish)
{
    if (m_Stage == Stage::Playing)
    {
        m_Finish = finish;
        m_OutcomeLeft = m_OutcomeSeconds;
        m_Stage = Stage::ShowingOutcome;
    }
}

void WindowedMatchFlow::OnUpdate()
{
    HandleEscape();
    Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance();
    switch (m_Stage)
    {
    case Stage::Closing:
        // The previous map unloads before the next game asks for one.
        if (MapUnloaded())
        {
            StartMatch();
        }
        break;
    case Stage::Starting:
        if (framework && framework->CurrentMatch() && framework->CurrentMatch()->IsActive())
        {
            m_Stage = Stage::Playing;
        }
        break;
    case Stage::Playing:
        break;
    case Stage::ShowingOutcome:
        DrawBanner(m_Finish == Framework::GameFinish::Win ? "You survived the lava!" : "The lava got you",
                   "Next match in a moment");
        m_OutcomeLeft -= Engine::Time::UnscaledDeltaTime();
        if (m_OutcomeLeft <= 0.0f)
        {
            CloseMatch();
        }
        break;
    case Stage::Left:
        DrawBanner("You left the match", "Enter: play again    Esc: quit");
        if (const Engine::Input* input = Engine::Input::Find(); input && input->GetKeyDown(Engine::Key::Enter))
        {
            m_Stage = Stage::Closing;
        }
        break;
    }
}

void WindowedMatchFlow::HandleEscape()
{
    const Engine::Input* input = Engine::Input::Find();
    if (!input || !input->GetKeyDown(Engine::Key::Escape))
    {
        return;
    }
    if (m_Stage == Stage::Left)
    {
        Engine::Runtime::Current().RequestQuit();
        return;
    }
    if (Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance();
        framework && framework->CurrentMatch())
    {
        framework->EndGame(false);
    }
    m_Stage = Stage::Left;
}

void WindowedMatchFlow::StartMatch()
{
    if (Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance())
    {
        m_Finish.reset();
        framework->StartGame();
        m_Stage = Stage::Starting;
    }
}

void WindowedMatchFlow::CloseMatch()
{
    // As the finish window's buttons do: a win moves on to the next map.
    if (Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance())
    {
        if (m_Finish == Framework::GameFinish::Win)
        {
            framework->OnPlayerWin();
        }
        else
        {
            framework->EndGame(false);
        }
    }
    m_Stage = Stage::Closing;
}

bool WindowedMatchFlow::MapUnloaded() const
{
    const Framework::MapManager* maps = Framework::MapManager::Instance();
    return maps && !maps->IsLoading() && !maps->HasLoadedMap() &&
           Engine::Runtime::Current().Scenes().Scenes().size() <= m_BaseSceneCount;
}

void WindowedMatchFlow::DrawBanner(const char* title, const char* line) const
{
    Engine::RenderSystem* render = Engine::RenderSystem::Find();
    if (!render)
    {
        return;
    }
    Engine::ScreenDraw& screen = render->Screen();
    const glm::vec2 size(render->ScreenSize());
    const glm::vec2 titleSize = screen.MeasureText(48.0f, title);
    const glm::vec2 lineSize = screen.MeasureText(24.0f, line);
    screen.DrawRect({0.0f, size.y * 0.5f - 70.0f, size.x, 140.0f}, {0.0f, 0.0f, 0.0f, 0.55f});
    screen.DrawText({(size.x - titleSize.x) * 0.5f, size.y * 0.5f + 10.0f}, 48.0f, {1.0f, 0.8f, 0.3f, 1.0f}, title);
    screen.DrawText({(size.x - lineSize.x) * 0.5f, size.y * 0.5f - 40.0f}, 24.0f, {1.0f, 1.0f, 1.0f, 1.0f}, line);
}

} // namespace App
