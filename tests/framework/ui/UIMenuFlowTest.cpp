// The road through the screens, pressed with a scripted pointer: the menu's start button, the
// screens following the match, start ignored during a match, and leaving a match as a loss with no
// finish window.

#include "framework/ui/UIScreensFixture.h"

#include "app/TestMap.h"
#include "controller/Events/Events.h"
#include "engine/input/Key.h"
#include "framework/Core/SaveManager.h"
#include "framework/Maps/LoadScreen.h"
#include "framework/UI/Menu/UIStartButton.h"
#include "framework/UI/UICountdown.h"
#include "framework/UI/Windows/UIFinishWindow.h"
#include "framework/UI/Windows/UIMenuWindow.h"
#include "framework/UI/Windows/UIPauseWindow.h"
#include "kitbase/Events/EventHandler.h"

#include <optional>

namespace
{

using Framework::FrameworkManager;
using Framework::UIManager;
using Framework::UI::Windows::UIFinishWindow;

// The tests press real buttons and compare what is on screen with what the match reports. The
// fixture listens to two match events, counting starts in m_WillStarts and keeping the latest
// result in m_Ended, while Screens sums up the visible interface as a short string. StartGame has
// to come before ClickStart or Screens, since both need the loaded interface.
class UIMenuFlowTest : public Tests::UIScreensFixture
{
protected:
    void SetUp() override
    {
        UIScreensFixture::SetUp();
        Kitbase::EventHandler::Subscribe(Events::OnMatchWillStart, WillStartAction());
        Kitbase::EventHandler::Subscribe(Events::OnMatchEnded, EndedAction());
    }

    void TearDown() override
    {
        // Both handlers are bound to this fixture, which is destroyed after the test, so they must
        // be gone before then. Removing them first also keeps the game's own tear-down from being
        // recorded.
        Kitbase::EventHandler::Unsubscribe(Events::OnMatchWillStart, WillStartAction());
        Kitbase::EventHandler::Unsubscribe(Events::OnMatchEnded, EndedAction());
        UIScreensFixture::TearDown();
    }

    // A fresh action is bound on each call, so subscribing and unsubscribing match by object and
    // method and no action has to be stored.
    Kitbase::Action<> WillStartAction() { return Kitbase::Action<>::Bind(this, &UIMenuFlowTest::WillStart); }
    Kitbase::Action<Framework::GameMatchResult> EndedAction()
    {
        return Kitbase::Action<Framework::GameMatchResult>::Bind(this, &UIMenuFlowTest::Ended);
    }
    void WillStart() { ++m_WillStarts; }
    // Stays empty until a match ends, which lets a test tell "not ended" from "lost".
    void Ended(Framework::GameMatchResult result) { m_Ended = result; }

    // What the interface shows, as one line.
    std::string Screens()
    {
        UIManager* ui = UIManager::Instance();
        std::string shown;
        // Words are joined in the order of the calls below, with a space only between them, so an
        // active game and input give "game input". Changing that order would break the expected
        // strings.
        auto add = [&](const char* name, bool on) { shown += on ? std::string(shown.empty() ? "" : " ") + name : ""; };
        add("menu", ui->MenuUI()->ActiveSelf() && ui->MenuWindow()->IsOpened());
        add("load", ui->LoadScreen()->Owner().ActiveSelf());
        add("game", ui->GameUI()->ActiveSelf());
        add("input", ui->Input()->ActiveSelf());
        add("finish", Find<UIFinishWindow>()->IsOpened());
        return shown;
    }

    void ClickStart() { Click(*ButtonNamed(*UIManager::Instance()->MenuWindow(), "Start")); }

    int m_WillStarts = 0;
    std::optional<Framework::GameMatchResult> m_Ended;
};

TEST_F(UIMenuFlowTest, TheScreensFollowTheMatchFromTheMenuToTheFinishAndBack)
{
    // Set before the scene starts. A one-second countdown has a single number to show, which keeps
    // the expected list to "1" and "GO!".
    SetCountdown(1.0f);
    StartGame();
    EXPECT_EQ(Screens(), "menu");

    ClickStart();
    EXPECT_EQ(m_WillStarts, 1);
    bool loadShown = false;
    std::vector<std::string> countdown;
    auto note = [&] {
        const char* shown = Find<Framework::UI::UICountdown>()->Shown();
        // Skips the empty text and repeats, so frames showing "1", "1", "GO!" leave just two
        // entries.
        if (*shown && (countdown.empty() || countdown.back() != shown))
        {
            countdown.push_back(shown);
        }
    };
    ASSERT_TRUE(RunUntil([&] {
        // The load screen is gone again by the time the match runs, so having seen it once is
        // remembered. Equality with "load" also means no other screen was showing with it.
        loadShown = loadShown || Screens() == "load";
        note();
        return MatchUnderWay();
    }));
    EXPECT_TRUE(loadShown) << "the load screen covers the load";
    Frame();
    // One more look after the match begins, in case "GO!" appears only then.
    note();
    EXPECT_EQ(Screens(), "game input");
    EXPECT_EQ(countdown, (std::vector<std::string>{"1", "GO!"}));

    // The end of the game is announced directly, so no match has to be played out.
    Kitbase::EventHandler::Execute(Events::OnGameFinished, Framework::GameFinish::Lose);
    EXPECT_EQ(Screens(), "game input finish") << "the finish window opens over the match";
    Frame();

    Click(*ButtonNamed(*Find<UIFinishWindow>(), "Menu"));
    EXPECT_EQ(Screens(), "menu");
    ASSERT_TRUE(m_Ended.has_value());
    EXPECT_FALSE(m_Ended->IsWin());
}

TEST_F(UIMenuFlowTest, StartDuringAMatchIsIgnored)
{
    StartGame();
    ClickStart();
    ASSERT_TRUE(RunUntil([&] { return MatchUnderWay(); }));
    Framework::GameMatch* match = FrameworkManager::Instance()->CurrentMatch();

    // Called directly, because the menu is hidden during a match and a pointer could not reach the
    // button.
    Find<Framework::UI::UIStartButton>()->OnClick();
    Frame();
    EXPECT_EQ(m_WillStarts, 1);
    // The same pointer shows that the running match was kept and not replaced.
    EXPECT_EQ(FrameworkManager::Instance()->CurrentMatch(), match);
    EXPECT_TRUE(MatchUnderWay());
}

TEST_F(UIMenuFlowTest, LeavingAMatchIsALossThatShowsNoFinishWindow)
{
    StartGame();
    ClickStart();
    ASSERT_TRUE(RunUntil([&] { return MatchUnderWay(); }));

    Click(*ButtonNamed(*UIManager::Instance()->GameUI()->GetComponent<Engine::RectTransform>(), "Pause"));
    Framework::UI::Windows::UIPauseWindow* pause = Find<Framework::UI::Windows::UIPauseWindow>();
    ASSERT_TRUE(pause->IsPaused());
    EXPECT_FALSE(m_Ended.has_value()) << "the pause button only pauses";
    Click(*ButtonNamed(*pause, "Leave"));
    ASSERT_TRUE(m_Ended.has_value());
    EXPECT_FALSE(m_Ended->IsWin());
    // Leaving is reported with -1 points.
    EXPECT_EQ(m_Ended->Points(), -1);
    EXPECT_EQ(Screens(), "menu");
    // Thirty frames give a late finish window the chance to appear, and the game the time to
    // unload before GameGone is checked.
    for (int frame = 0; frame < 30; ++frame)
    {
        Frame();
    }
    EXPECT_FALSE(Find<UIFinishWindow>()->IsOpened());
    EXPECT_TRUE(GameGone());
}

TEST_F(UIMenuFlowTest, EnterPressesTheScreensMainButton)
{
    // The test map is listed twice, so that Next has a second entry to go on to.
    StartMainScene({App::TestMap::DataPath, App::TestMap::DataPath});
    Frame();
    m_Script->TapKey(Engine::Key::Enter);
    Frame();
    ASSERT_TRUE(RunUntil([&] { return MatchUnderWay(); })) << "Enter on the menu is PLAY";

    Kitbase::EventHandler::Execute(Events::OnGameFinished, Framework::GameFinish::Lose);
    Frame();
    // Read after the game has finished and just before the key, so the step of one can only come
    // from Enter.
    const int map = Framework::SaveManager::SavedMap();
    m_Script->TapKey(Engine::Key::Enter);
    Frame();
    EXPECT_EQ(Framework::SaveManager::SavedMap(), map + 1) << "Enter after a match is Next";
    EXPECT_TRUE(RunUntil([&] { return MatchUnderWay(); }));
}

} // namespace
