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
    return Kitbase::Action<Framework::GameFinish>::Bind(flow, &WindowedMatchFlow::OnGameFinished,
                                                        "OnGameFinished");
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
    HandleKeys();
    Advance();
}

void WindowedMatchFlow::HandleKeys()
{
    const Engine::Input* input = Engine::Input::Find();
    if (!input)
    {
        return;
    }
    if (input->GetKeyDown(Engine::Key::Escape))
    {
        if (m_Stage == Stage::Left)
        {
            Engine::Runtime::Current().RequestQuit();
            return;
        }
        // Leaving: the game goes at once, or as soon as a map that is still loading has loaded.
        m_Stage = Stage::Left;
        m_LoadFailed = false;
        TearDown();
    }
    else if (m_Stage == Stage::Left && input->GetKeyDown(Engine::Key::Enter))
    {
        m_Stage = Stage::Closing;
    }
}

void WindowedMatchFlow::Advance()
{
    Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance();
    const Framework::MapManager* maps = Framework::MapManager::Instance();
    if (!framework || !maps)
    {
        return;
    }
    switch (m_Stage)
    {
    case Stage::Closing:
        TearDown();
        if (GameGone())
        {
            StartMatch();
        }
        break;
    case Stage::Starting:
        if (framework->CurrentMatch() && framework->CurrentMatch()->IsActive())
        {
            m_Stage = Stage::Playing;
        }
        else if (!maps->IsLoading() && !framework->CurrentMatch() && !maps->LoadError().empty())
        {
            m_LoadFailed = true;
            m_Stage = Stage::Left;
        }
        break;
    case Stage::Playing:
        // A match ended by someone else brings no outcome: the next one starts.
        if (!framework->CurrentMatch())
        {
            m_Stage = Stage::Closing;
        }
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
        TearDown();
        DrawBanner(m_LoadFailed ? "The map could not be loaded" : "You left the match",
                   m_LoadFailed ? "Enter: try again    Esc: quit" : "Enter: play again    Esc: quit");
        break;
    }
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

void WindowedMatchFlow::TearDown()
{
    Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance();
    const Framework::MapManager* maps = Framework::MapManager::Instance();
    // A map half loaded cannot be unloaded yet; its match starts when it has loaded and is ended here.
    if (framework && maps && !maps->IsLoading() && (framework->CurrentMatch() || maps->HasLoadedMap()))
    {
        framework->EndGame(false);
    }
}

bool WindowedMatchFlow::GameGone() const
{
    const Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance();
    const Framework::MapManager* maps = Framework::MapManager::Instance();
    return framework && maps && !framework->CurrentMatch() && !maps->IsLoading() && !maps->HasLoadedMap() &&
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
    screen.DrawText({(size.x - titleSize.x) * 0.5f, size.y * 0.5f + 10.0f}, 48.0f, {1.0f, 0.8f, 0.3f, 1.0f},
                    title);
    screen.DrawText({(size.x - lineSize.x) * 0.5f, size.y * 0.5f - 40.0f}, 24.0f, {1.0f, 1.0f, 1.0f, 1.0f},
                    line);
}

} // namespace App
