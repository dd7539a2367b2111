/*
 * Runs the windowed game as a state machine of menu, starting, playing, finished and leaving.
 * OnUpdate reads keys, advances the current stage and then sets the mouse capture, while match
 * events and the interface's back and exit callbacks also change the stage or ask to quit. Stages
 * follow what the framework and map managers report, so a match started elsewhere is picked up
 * too. SetStage stamps the frame of each change, which Back and Advance use for timing.
 */
#include "app/WindowedMatchFlow.h"

#include "controller/Events/Events.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIInputField.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/Maps/MapManager.h"
#include "framework/UI/Input/UITouchControls.h"
#include "framework/UI/Shop/UIShopWindow.h"
#include "framework/UI/UIManager.h"
#include "framework/UI/Windows/UIFinishWindow.h"
#include "framework/UI/Windows/UIMenuWindow.h"
#include "framework/UI/Windows/UIPauseWindow.h"
#include "framework/UI/Windows/UISettingsWindow.h"
#include "framework/UI/Windows/UIWindowManager.h"
#include "kitbase/Events/EventHandler.h"

namespace App
{
namespace
{
using Framework::UI::Windows::UIFinishWindow;
using Framework::UI::Windows::UIPauseWindow;
using Framework::UI::Windows::UISettingsWindow;

UIFinishWindow* OpenFinishWindow()
{
    UIFinishWindow* window = Engine::Runtime::Current().FindObjectOfType<UIFinishWindow>(true);
    // A window that exists but is closed counts as none, so CloseFinish then ends the match
    // itself.
    return window && window->IsOpened() ? window : nullptr;
}

// Another window of the menu (the shop...) is up over the menu window: back closes it instead.
Framework::UI::UIBaseWindow* WindowOverMenu()
{
    const Framework::UIManager* ui = Framework::UIManager::Instance();
    const Framework::UI::UIWindowManager* windows = Framework::UI::UIWindowManager::Instance();
    Framework::UI::UIBaseWindow* current = windows ? windows->CurrentWindow() : nullptr;
    // Needs the UI manager, so a result that is not null also proves that the manager exists; Back
    // relies on this.
    const bool over = current && current->IsOpened() && ui && current != ui->MenuWindow();
    return over ? current : nullptr;
}

// Enter then ends the typing, it starts nothing.
bool Typing()
{
    const auto* field = dynamic_cast<const Engine::UIInputField*>(Engine::UIEventSystem::Get().Selected());
    return field && field->IsEditing();
}
} // namespace

void WindowedMatchFlow::OnCreate()
{
    // The scenes present now are the baseline by which GameGone tells that a map's scene has gone.
    // A map loaded before this point would be counted into it.
    m_BaseSceneCount = Engine::Runtime::Current().Scenes().Scenes().size();
    Listen(true);
}

void WindowedMatchFlow::OnDestroy()
{
    Listen(false);
}

void WindowedMatchFlow::OnEnable()
{
    ListenToScreens(true);
}

void WindowedMatchFlow::OnDisable()
{
    ListenToScreens(false);
}

void WindowedMatchFlow::SetStage(Stage stage)
{
    // Setting the same stage again keeps the old frame, so frame counts run from the real change.
    if (stage != m_Stage)
    {
        m_Stage = stage;
        m_StageFrame = Engine::Time::FrameCount();
    }
}

void WindowedMatchFlow::ListenToScreens(bool on)
{
    Engine::UIEventSystem& events = Engine::UIEventSystem::Get();
    Engine::UIButton* exit = nullptr;
    if (const Framework::UIManager* ui = Framework::UIManager::Instance(); ui && ui->MenuWindow())
    {
        // The button is found by its object name, so renaming "Exit" in the menu would leave it
        // without this listener.
        Engine::Transform* found = ui->MenuWindow()->GetTransform().FindDeep("Exit");
        exit = found ? found->Owner().GetComponent<Engine::UIButton>() : nullptr;
    }
    if (on)
    {
        events.OnBack().AddListener(this, &WindowedMatchFlow::Back);
    }
    else
    {
        events.OnBack().RemoveListener(this, &WindowedMatchFlow::Back);
    }
    if (exit && on)
    {
        exit->OnClick().AddListener(this, &WindowedMatchFlow::OnMenuExit);
    }
    else if (exit)
    {
        exit->OnClick().RemoveListener(this, &WindowedMatchFlow::OnMenuExit);
    }
}

void WindowedMatchFlow::Listen(bool on)
{
    // Both actions are built the same way for subscribing and unsubscribing, so that the two calls
    // agree on object, method and name.
    auto finished = Kitbase::Action<Framework::GameFinish>::Bind(this, &WindowedMatchFlow::OnGameFinished,
                                                                 "OnGameFinished");
    auto ended = Kitbase::Action<Framework::GameMatchResult>::Bind(this, &WindowedMatchFlow::OnMatchEnded,
                                                                   "OnMatchEnded");
    if (on)
    {
        Kitbase::EventHandler::Subscribe(Events::OnGameFinished, finished);
        Kitbase::EventHandler::Subscribe(Events::OnMatchEnded, ended);
    }
    else
    {
        Kitbase::EventHandler::Unsubscribe(Events::OnGameFinished, finished);
        Kitbase::EventHandler::Unsubscribe(Events::OnMatchEnded, ended);
    }
}

void WindowedMatchFlow::OnGameFinished(Framework::GameFinish finish)
{
    // A result that arrives in the menu, while starting or while leaving is ignored. A second one
    // while finished replaces the first and restarts the countdown.
    if (m_Stage == Stage::Playing || m_Stage == Stage::Finished)
    {
        m_Finish = finish;
        m_FinishLeft = m_Settings.CloseFinishAfter.value_or(0.0f);
        SetStage(Stage::Finished);
    }
}

void WindowedMatchFlow::OnMatchEnded(Framework::GameMatchResult)
{
    // Close, restart and next all end the match; a new one, if any, is seen from the menu.
    if (m_Stage != Stage::Leaving)
    {
        SetStage(Stage::Menu);
    }
}

void WindowedMatchFlow::OnUpdate()
{
    // Keys come first, so that a start or pause made by them already counts for the stage and the
    // mouse in this frame.
    HandleKeys();
    Advance();
    CaptureMouse();
}

void WindowedMatchFlow::CaptureMouse()
{
    // The touch controls need the pointer free; they come with --touch or the first finger.
    if (!m_Touch)
    {
        m_Touch = Engine::Runtime::Current().FindObjectOfType<Framework::UI::UITouchControls>(true);
    }
    const Framework::UI::UITouchControls* touch = m_Touch.Get();
    const bool capture = m_Settings.CaptureMouseInMatch && m_Stage == Stage::Playing && !Paused() && !SettingsShown() &&
                         !(touch && touch->AlwaysShown());
    Engine::Input* input = Engine::Input::Find();
    // Applied only on a change. Without an input the flag stays as it was, so the change is made
    // once there is one.
    if (input && capture != m_MouseCaptured)
    {
        m_MouseCaptured = capture;
        input->SetPointerCaptured(capture);
    }
}

void WindowedMatchFlow::OnMenuExit()
{
    // A click during any other stage is ignored, so only the menu itself can quit this way.
    if (m_Stage == Stage::Menu)
    {
        Engine::Runtime::Current().RequestQuit();
    }
}

void WindowedMatchFlow::HandleKeys()
{
    const Engine::Input* input = Engine::Input::Find();
    if (!input)
    {
        return;
    }
    // Esc and the pad's B come as the interface's back; Enter also starts with no button focused.
    const UISettingsWindow* settings = SettingsWindow();
    // Enter must not start a match while it ends typing, or while another window, a popup or the
    // settings are in front.
    if (input->GetKeyDown(Engine::Key::Enter) && m_Stage == Stage::Menu && !Typing() && !WindowOverMenu() &&
        !PopupShown() && !SettingsShown())
    {
        // Lifts the hold that a failed load or leaving a match puts on starting by itself.
        m_AutoStartHeld = false;
        RequestStart();
    }
    // The pad's Start pauses and resumes (never while a control waits for its new button).
    UIPauseWindow* pause = PauseWindow();
    if (input->GetPadButtonDown(Engine::GamepadButton::Start) && pause && !(settings && settings->IsRebinding()))
    {
        if (pause->IsPaused())
        {
            pause->Back();
        }
        else if (m_Stage == Stage::Playing || m_Stage == Stage::Starting)
        {
            pause->Pause();
        }
    }
}

// Takes a canvas sorted above 0 with at least one active direct child for a popup. A canvas of
// order 10 whose children are all inactive does not count, nor does one of order 0.
bool WindowedMatchFlow::PopupShown()
{
    std::vector<Engine::Canvas*> canvases;
    Engine::Runtime::Current().FindObjectsOfType(canvases);
    for (const Engine::Canvas* canvas : canvases)
    {
        const Engine::Transform& root = canvas->GetTransform();
        if (canvas->SortOrder() <= 0)
        {
            continue;
        }
        for (int i = 0; i < root.ChildCount(); ++i)
        {
            if (root.GetChild(i)->Owner().ActiveSelf())
            {
                return true;
            }
        }
    }
    return false;
}

void WindowedMatchFlow::Back()
{
    // The screens over the others take the back first: the settings, then the pause screen.
    if (SettingsShown())
    {
        SettingsWindow()->Back();
        return;
    }
    UIPauseWindow* pause = PauseWindow();
    // Paused is true only when there is a pause window, so the pointer needs no check of its own
    // inside.
    if (Paused())
    {
        pause->Back();
        return;
    }
    // In a match (or its count-down) Esc pauses; leaving is the pause screen's Leave.
    if ((m_Stage == Stage::Playing || m_Stage == Stage::Starting) && pause && pause->CanPause())
    {
        pause->Pause();
        return;
    }
    switch (m_Stage)
    {
    case Stage::Menu:
        // Closes the window over the menu by showing the menu again, and never quits in the same
        // step.
        if (WindowOverMenu())
        {
            if (Framework::UI::UIMenuWindow* menu = Framework::UIManager::Instance()->MenuWindow())
            {
                menu->Show(false);
                // Restamped so that another back in this same frame does not go on to quit; one in
                // the next frame may.
                m_StageFrame = Engine::Time::FrameCount();
            }
            break;
        }
        // Only a menu that was already showing: Esc meant for a screen that just closed quits nothing.
        if (Engine::Time::FrameCount() > m_StageFrame && !PopupShown())
        {
            Engine::Runtime::Current().RequestQuit();
        }
        break;
    case Stage::Finished:
        CloseFinish();
        break;
    // Starting and playing get here only when there is no pause window or it cannot pause now.
    case Stage::Starting:
    case Stage::Playing:
    case Stage::Leaving:
        // Leaving counts as a loss and shows no finish window; a map still loading goes once loaded.
        SetStage(Stage::Leaving);
        m_StartWanted = false;
        // With StartAtOnce the menu would start a new match right after this one was left, so it
        // is held until Enter is pressed.
        m_AutoStartHeld = m_Settings.StartAtOnce;
        m_LoadFailed = false;
        TearDown();
        break;
    }
}

void WindowedMatchFlow::Advance()
{
    // The stage handlers below use both managers without checking them again, so this test must
    // stay ahead of the switch.
    if (!Framework::FrameworkManager::Instance() || !Framework::MapManager::Instance())
    {
        return;
    }
    switch (m_Stage)
    {
    case Stage::Menu:
        AdvanceMenu();
        break;
    case Stage::Starting:
        AdvanceStarting();
        break;
    case Stage::Playing:
        // A match ended by someone else (the exit button) brings no finish window.
        if (!Framework::FrameworkManager::Instance()->CurrentMatch())
        {
            SetStage(Stage::Menu);
        }
        else if (m_Settings.PauseOnceWarm && Engine::Time::FrameCount() - m_StageFrame >= 60)
        {
            m_Settings.PauseOnceWarm = false;
            if (UIPauseWindow* pause = PauseWindow())
            {
                pause->Pause();
            }
        }
        break;
    case Stage::Finished:
        if (m_Settings.CloseFinishAfter)
        {
            // Counts unscaled time, so a slowed or stopped game clock does not hold the finish
            // screen open.
            m_FinishLeft -= Engine::Time::UnscaledDeltaTime();
            if (m_FinishLeft <= 0.0f)
            {
                CloseFinish();
            }
        }
        break;
    case Stage::Leaving:
        // Repeated each frame because a map still loading has to finish before it can be taken
        // down.
        TearDown();
        if (GameGone())
        {
            SetStage(Stage::Menu);
        }
        break;
    }
}

Framework::UI::Windows::UIPauseWindow* WindowedMatchFlow::PauseWindow() const
{
    // Looked up again on each call until found, then kept, so callers must handle null while the
    // window does not exist.
    if (!m_Pause)
    {
        m_Pause = UIPauseWindow::Find();
    }
    return m_Pause.Get();
}

Framework::UI::Windows::UISettingsWindow* WindowedMatchFlow::SettingsWindow() const
{
    if (!m_SettingsWindow)
    {
        m_SettingsWindow = UISettingsWindow::Find();
    }
    return m_SettingsWindow.Get();
}

bool WindowedMatchFlow::Paused() const
{
    const UIPauseWindow* pause = PauseWindow();
    return pause && pause->IsPaused();
}

bool WindowedMatchFlow::SettingsShown() const
{
    const UISettingsWindow* settings = SettingsWindow();
    return settings && settings->IsOpened();
}

void WindowedMatchFlow::OpenShopOverMenu()
{
    Framework::UIManager* ui = Framework::UIManager::Instance();
    Framework::UI::UIMenuWindow* menu = ui ? ui->MenuWindow() : nullptr;
    Framework::UI::Shop::UIShopWindow* shop = ui ? ui->ShopWindow() : nullptr;
    // After the interface's first frame, when the UI manager has put the menu up itself.
    if (Engine::Time::FrameCount() > 1 && menu && menu->IsOpened() && shop && !shop->IsOpened())
    {
        menu->Hide(false);
        shop->SetPage(Framework::UI::Shop::ShopPage::PlayerCharacters);
        m_Settings.OpenShop = false;
    }
}

void WindowedMatchFlow::AdvanceMenu()
{
    if (m_Settings.OpenSettings)
    {
        // Cleared even when there is no settings window, so this is tried only once.
        m_Settings.OpenSettings = false;
        if (UISettingsWindow* settings = SettingsWindow())
        {
            settings->Open();
        }
    }
    if (m_Settings.OpenShop)
    {
        OpenShopOverMenu();
    }
    // A match or a map load begun elsewhere moves the flow on as well. The wanted start is
    // dropped, or it would begin another match on return to the menu.
    if (GameAskedFor())
    {
        m_LoadFailed = false;
        m_StartWanted = false;
        SetStage(Stage::Starting);
        return;
    }
    // Asked for anew in each menu frame, so matches follow one another until the hold is set.
    if (m_Settings.StartAtOnce && !m_AutoStartHeld)
    {
        m_StartWanted = true;
    }
    if (m_LoadFailed)
    {
        DrawBanner("The map could not be loaded", "Enter: try again    Esc: quit");
    }
    // A wanted start waits here, over several frames if need be, until the last match, map and
    // scene are gone.
    if (m_StartWanted && GameGone())
    {
        m_StartWanted = false;
        m_Finish.reset();
        Framework::FrameworkManager::Instance()->StartGame();
        // When the call brought neither a match nor a load, the stage stays at the menu.
        if (GameAskedFor())
        {
            SetStage(Stage::Starting);
        }
    }
}

void WindowedMatchFlow::AdvanceStarting()
{
    Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance();
    const Framework::MapManager* maps = Framework::MapManager::Instance();
    // A match that exists but is not active yet fits neither branch, so the stage keeps waiting;
    // so does a map still loading.
    if (framework->CurrentMatch() && framework->CurrentMatch()->IsActive())
    {
        SetStage(Stage::Playing);
    }
    else if (!maps->IsLoading() && !framework->CurrentMatch())
    {
        // A map that failed to load starts nothing; the menu says so, and starting by itself waits.
        m_LoadFailed = !maps->LoadError().empty();
        // A hold already set survives a load without an error; a failed one sets it, or
        // StartAtOnce would retry the same map without end.
        m_AutoStartHeld = m_AutoStartHeld || m_LoadFailed;
        SetStage(Stage::Menu);
    }
}

void WindowedMatchFlow::CloseFinish()
{
    if (UIFinishWindow* window = OpenFinishWindow())
    {
        // The window's own close handler decides what comes next, so nothing more is done here.
        window->OnButtonClickClose();
        return;
    }
    // Without a finish window, as its close button would: a win moves on to the next map.
    Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance();
    if (!framework)
    {
        return;
    }
    // An empty result is not equal to Win, so it takes the other branch and ends the match without
    // a win.
    if (m_Finish == Framework::GameFinish::Win)
    {
        framework->OnPlayerWin();
    }
    else
    {
        framework->StopAllRoutines();
        framework->EndGame(false);
    }
}

// Ends the match and map if there are any to end. With nothing left, or during a load, it does
// nothing, so the leaving stage can call it each frame.
void WindowedMatchFlow::TearDown()
{
    Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance();
    const Framework::MapManager* maps = Framework::MapManager::Instance();
    // A map half loaded cannot be unloaded yet; its match starts when it has loaded and is ended here.
    if (framework && maps && !maps->IsLoading() && (framework->CurrentMatch() || maps->HasLoadedMap()))
    {
        framework->StopAllRoutines();
        framework->EndGame(false);
    }
}

bool WindowedMatchFlow::GameGone() const
{
    const Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance();
    const Framework::MapManager* maps = Framework::MapManager::Instance();
    // Stricter than having no match: the map and its scene must be gone too. With a baseline of 1,
    // two scenes still count as a running game and one does not.
    return framework && maps && !framework->CurrentMatch() && !maps->IsLoading() && !maps->HasLoadedMap() &&
           Engine::Runtime::Current().Scenes().Scenes().size() <= m_BaseSceneCount;
}

bool WindowedMatchFlow::GameAskedFor() const
{
    const Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance();
    const Framework::MapManager* maps = Framework::MapManager::Instance();
    // Not the opposite of GameGone: a loaded map without a match satisfies neither, and the menu
    // then waits.
    return framework && maps && (framework->CurrentMatch() || maps->IsLoading());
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
    // Measured at the same sizes as drawn below, 48 and 24, or the lines would sit off centre.
    const glm::vec2 titleSize = screen.MeasureText(48.0f, title);
    const glm::vec2 lineSize = screen.MeasureText(24.0f, line);
    // The band is 140 high around the middle: on a screen 720 high it starts at 290 and ends at
    // 430, with the title placed at 370 and the line at 320.
    screen.DrawRect({0.0f, size.y * 0.5f - 70.0f, size.x, 140.0f}, {0.0f, 0.0f, 0.0f, 0.55f});
    screen.DrawText({(size.x - titleSize.x) * 0.5f, size.y * 0.5f + 10.0f}, 48.0f, {1.0f, 0.8f, 0.3f, 1.0f},
                    title);
    screen.DrawText({(size.x - lineSize.x) * 0.5f, size.y * 0.5f - 40.0f}, 24.0f, {1.0f, 1.0f, 1.0f, 1.0f},
                    line);
}

} // namespace App
