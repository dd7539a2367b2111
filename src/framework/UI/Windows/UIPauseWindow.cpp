/*
 * Holds a match still by keeping three things in step: the paused flag, the window's active state
 * and the time scale. Pause sets them, and resuming, leaving and the match events undo them
 * through Close. A second flag, set when the game is decided and cleared when the match ends or a
 * new one is about to start, keeps Pause from opening over the outcome. OnUpdate repairs the time
 * scale and notices a match that has gone.
 */
#include "framework/UI/Windows/UIPauseWindow.h"

#include "controller/Events/Events.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/UI/Windows/NoConnectionPopup.h"
#include "framework/UI/Windows/UISettingsWindow.h"
#include "kitbase/Events/EventHandler.h"

namespace Framework::UI::Windows
{

UIPauseWindow* UIPauseWindow::Find()
{
    return Engine::Runtime::Current().FindObjectOfType<UIPauseWindow>(true);
}

void UIPauseWindow::OnCreate()
{
    if (m_Parts.Resume)
    {
        m_Parts.Resume->OnClick().AddListener(this, &UIPauseWindow::Resume);
    }
    if (m_Parts.Settings)
    {
        m_Parts.Settings->OnClick().AddListener(this, &UIPauseWindow::OpenSettings);
    }
    if (m_Parts.Leave)
    {
        m_Parts.Leave->OnClick().AddListener(this, &UIPauseWindow::Leave);
    }
    Listen(true);
}

void UIPauseWindow::OnDestroy()
{
    Listen(false);
    // Destroyed while paused, the window gets no later chance to restart time, and the game would
    // stay at scale 0.
    if (m_IsPaused)
    {
        Engine::Time::SetTimeScale(1.0f);
    }
}

void UIPauseWindow::Listen(bool on)
{
    auto willStart = Kitbase::Action<>::Bind(this, &UIPauseWindow::OnMatchWillStart, "OnMatchWillStart");
    auto finished = Kitbase::Action<Framework::GameFinish>::Bind(this, &UIPauseWindow::OnGameFinished, "OnGameFinished");
    auto ended = Kitbase::Action<Framework::GameMatchResult>::Bind(this, &UIPauseWindow::OnMatchEnded, "OnMatchEnded");
    if (on)
    {
        Kitbase::EventHandler::Subscribe(Events::OnMatchWillStart, willStart);
        Kitbase::EventHandler::Subscribe(Events::OnGameFinished, finished);
        Kitbase::EventHandler::Subscribe(Events::OnMatchEnded, ended);
    }
    else
    {
        Kitbase::EventHandler::Unsubscribe(Events::OnMatchWillStart, willStart);
        Kitbase::EventHandler::Unsubscribe(Events::OnGameFinished, finished);
        Kitbase::EventHandler::Unsubscribe(Events::OnMatchEnded, ended);
    }
}

bool UIPauseWindow::CanPause() const
{
    const FrameworkManager* framework = FrameworkManager::Instance();
    // A current match is not enough: it can still be there after the game is decided, and
    // m_Decided covers that stretch.
    return framework && framework->CurrentMatch() && !m_Decided;
}

void UIPauseWindow::Pause()
{
    if (m_IsPaused || !CanPause())
    {
        return;
    }
    m_IsPaused = true;
    Owner().SetActive(true);
    Engine::Time::SetTimeScale(0.0f);
    if (m_Parts.Resume)
    {
        // Gives the focus to Resume, so that keyboard and pad have a starting point in the window.
        Engine::UIEventSystem::Get().SetSelected(m_Parts.Resume);
    }
}

void UIPauseWindow::Resume()
{
    if (!m_IsPaused)
    {
        return;
    }
    Close();
}

void UIPauseWindow::Close()
{
    m_IsPaused = false;
    // The settings lie over this window and would otherwise stay open above a running game.
    if (UISettingsWindow* settings = UISettingsWindow::Find(); settings && settings->IsOpened())
    {
        settings->Close();
    }
    Owner().SetActive(false);
    // The no-connection notice keeps the game still for as long as it is up.
    const NoConnectionPopup* offline = Engine::Runtime::Current().FindObjectOfType<NoConnectionPopup>(true);
    if (!(offline && offline->IsOpened()))
    {
        Engine::Time::SetTimeScale(1.0f);
    }
}

void UIPauseWindow::Toggle()
{
    if (m_IsPaused)
    {
        Resume();
    }
    else
    {
        Pause();
    }
}

void UIPauseWindow::OpenSettings()
{
    if (UISettingsWindow* settings = UISettingsWindow::Find())
    {
        settings->Open();
    }
}

void UIPauseWindow::Leave()
{
    // Closing comes first, so the pause is undone before the match is torn down. Leave also works
    // when the window is not open.
    if (m_IsPaused)
    {
        Close();
    }
    FrameworkManager* framework = FrameworkManager::Instance();
    if (framework && framework->CurrentMatch())
    {
        framework->StopAllRoutines();
        framework->EndGame(false);
    }
}

void UIPauseWindow::Back()
{
    // Back peels off one layer per press: a waiting rebinding, then the settings, then the pause
    // itself. The settings' own Back tells the first two apart.
    if (UISettingsWindow* settings = UISettingsWindow::Find(); settings && settings->IsOpened())
    {
        settings->Back();
        return;
    }
    Resume();
}

void UIPauseWindow::OnGameFinished(Framework::GameFinish)
{
    // Set even when the window is closed, since it is what makes CanPause refuse from here on.
    m_Decided = true;
    if (m_IsPaused)
    {
        Close();
    }
}

void UIPauseWindow::OnMatchEnded(Framework::GameMatchResult)
{
    m_Decided = false;
    if (m_IsPaused)
    {
        Close();
    }
}

void UIPauseWindow::OnUpdate()
{
    if (!m_IsPaused)
    {
        return;
    }
    // The match can go without one of the events above reaching this window, so its presence is
    // checked on each update while paused.
    if (!FrameworkManager::Instance() || !FrameworkManager::Instance()->CurrentMatch())
    {
        Close();
        return;
    }
    // Anything else that sets the time scale during a pause is overruled at the next update.
    if (Engine::Time::TimeScale() != 0.0f)
    {
        Engine::Time::SetTimeScale(0.0f);
    }
}

} // namespace Framework::UI::Windows
