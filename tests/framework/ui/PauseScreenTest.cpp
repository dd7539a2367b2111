// The pause screen of a match: game time stands still while it is open (the count-down too) and runs
// again on resume, also alongside the no-connection notice; leaving from it is a loss; the settings
// open over it and Esc closes them first.

#include "framework/ui/UIScreensFixture.h"

#include "controller/Events/Events.h"
#include "engine/device/Device.h"
#include "engine/time/Time.h"
#include "framework/UI/Windows/NoConnectionPopup.h"
#include "framework/UI/Windows/UIPauseWindow.h"
#include "framework/UI/Windows/UISettingsWindow.h"
#include "kitbase/Events/EventHandler.h"
#include "monetization/MonetizationManager.h"

#include <optional>

namespace
{

using Framework::UI::Windows::UIPauseWindow;
using Framework::UI::Windows::UISettingsWindow;

// Pauses matches in several states and watches the game clock, the time scale and the reported
// result. Two windows can hold the time scale at zero, the pause and the no-connection notice, and
// the game runs only when neither does. The match's end arrives as an event that fills an
// optional, so an empty one means that no match has ended. Tests start the game first and then a
// match, because without a match a pause is ignored.
class PauseScreenTest : public Tests::UIScreensFixture
{
protected:
    void SetUp() override
    {
        UIScreensFixture::SetUp();
        Kitbase::EventHandler::Subscribe(Events::OnMatchEnded, Ended());
    }
    void TearDown() override
    {
        // Done before the base class takes the game down, so that nothing in the teardown can call
        // into this test.
        Kitbase::EventHandler::Unsubscribe(Events::OnMatchEnded, Ended());
        UIScreensFixture::TearDown();
    }

    // SetUp and TearDown each build their own action here, so the object, the method and the name
    // must be the same both times for the second to remove the first.
    Kitbase::Action<Framework::GameMatchResult> Ended()
    {
        return Kitbase::Action<Framework::GameMatchResult>::Bind(this, &PauseScreenTest::OnEnded, "OnEnded");
    }
    void OnEnded(Framework::GameMatchResult result) { m_Ended = result; }

    // Returns the clock's reading after the frames, not the time that passed, so callers compare
    // it with an earlier reading.
    float TimeAfter(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            Frame();
        }
        return Engine::Time::Now();
    }

    UIPauseWindow& Pause() { return *UIPauseWindow::Find(); }

    std::optional<Framework::GameMatchResult> m_Ended;
};

TEST_F(PauseScreenTest, PausingStopsGameTimeAndResumingRestartsIt)
{
    StartGame();
    ASSERT_TRUE(StartGameAndWait());
    // Clicks the button on the game's own screen instead of calling Pause, so the button's wiring
    // is tested too.
    Click(*ButtonNamed(*Framework::UIManager::Instance()->GameUI()->GetComponent<Engine::RectTransform>(), "Pause"));
    ASSERT_TRUE(Pause().IsPaused());
    EXPECT_TRUE(Pause().Owner().ActiveSelf());
    const float paused = Engine::Time::Now();
    const int frame = Engine::Time::FrameCount();
    // An exact comparison is right here: at a time scale of zero nothing is added to the clock, so
    // there is no rounding to allow for.
    EXPECT_EQ(TimeAfter(90), paused);
    EXPECT_EQ(Engine::Time::FrameCount(), frame + 90) << "frames go on";

    Click(*ButtonNamed(Pause(), "Resume"));
    EXPECT_FALSE(Pause().IsPaused());
    EXPECT_FALSE(Pause().Owner().ActiveSelf());
    EXPECT_GT(TimeAfter(2), paused);
    EXPECT_TRUE(MatchUnderWay());
    EXPECT_FALSE(m_Ended.has_value());
}

TEST_F(PauseScreenTest, TheCountDownWaitsForTheResume)
{
    SetCountdown(3.0f);
    StartGame();
    Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance();
    // Starts the match without StartGameAndWait, since the test has to catch it while the
    // count-down is still running.
    framework->StartGame();
    ASSERT_TRUE(RunUntil([&] { return framework->IsCountingDown(); }));
    Pause().Pause();
    ASSERT_TRUE(Pause().IsPaused()) << "a match counting down can be paused";
    const float left = framework->CountdownLeft();
    TimeAfter(120);
    EXPECT_EQ(framework->CountdownLeft(), left);
    Pause().Resume();
    TimeAfter(30);
    EXPECT_LT(framework->CountdownLeft(), left);
}

TEST_F(PauseScreenTest, ResumingLeavesTheGameStillWhileTheDeviceIsOffline)
{
    StartGame();
    ASSERT_TRUE(StartGameAndWait());
    Pause().Pause();
    // The device goes offline before the event is raised, because the notice closes by itself on a
    // frame that finds the network there.
    Runtime().GetDevice().SetForcedOffline(true);
    Monetization::MonetizationManager::OnLostConnection().Invoke();
    Pause().Resume();
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "the no-connection notice still holds the game";
    Runtime().GetDevice().SetForcedOffline(false);
    Runtime().GetDevice().SetReachabilityOverride(Engine::NetworkReachability::ViaLocalAreaNetwork);
    // The notice looks at the network once a frame, so the time scale comes back only after this
    // one.
    Frame();
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);

    // And the other way round: the notice going away does not end a pause.
    Pause().Pause();
    Runtime().GetDevice().SetForcedOffline(true);
    Monetization::MonetizationManager::OnLostConnection().Invoke();
    // Back online before any frame has run. The notice goes away during the ten frames below, and
    // the clock must still read the same because the pause holds it.
    Runtime().GetDevice().SetForcedOffline(false);
    const float paused = Engine::Time::Now();
    EXPECT_EQ(TimeAfter(10), paused);
    EXPECT_TRUE(Pause().IsPaused());
}

TEST_F(PauseScreenTest, LeavingFromThePauseIsALossAndTimeRunsAgain)
{
    StartGame();
    ASSERT_TRUE(StartGameAndWait());
    Pause().Pause();
    Frame();
    Click(*ButtonNamed(Pause(), "Leave"));
    ASSERT_TRUE(m_Ended.has_value());
    EXPECT_FALSE(m_Ended->IsWin());
    EXPECT_FALSE(Pause().IsPaused());
    // The pause must give the time scale back when it closes by leaving, or the game would stay
    // frozen after the match.
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(RunUntil([&] { return GameGone(); }));
    Pause().Pause();
    EXPECT_FALSE(Pause().IsPaused()) << "no match, no pause";
}

TEST_F(PauseScreenTest, ADecidedMatchIsNotPaused)
{
    StartGame();
    ASSERT_TRUE(StartGameAndWait());
    Pause().Pause();
    // The event alone closes the pause, without any mode having ended. From then on the match
    // counts as decided, so the later call to Pause does nothing.
    Kitbase::EventHandler::Execute(Events::OnGameFinished, Framework::GameFinish::Lose);
    EXPECT_FALSE(Pause().IsPaused()) << "the finish window takes over";
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    Pause().Pause();
    EXPECT_FALSE(Pause().IsPaused());
}

TEST_F(PauseScreenTest, SettingsOpenOverThePauseAndBackClosesThemFirst)
{
    StartGame();
    ASSERT_TRUE(StartGameAndWait());
    Pause().Pause();
    Frame();
    Click(*ButtonNamed(Pause(), "Settings"));
    UISettingsWindow* settings = UISettingsWindow::Find();
    ASSERT_TRUE(settings->IsOpened());
    // Back acts on the topmost window: the first call closes the settings and keeps the pause, the
    // second ends the pause.
    Pause().Back();
    EXPECT_FALSE(settings->IsOpened());
    EXPECT_TRUE(Pause().IsPaused());
    Pause().Back();
    EXPECT_FALSE(Pause().IsPaused());
}

} // namespace
