// The "3, 2, 1" between the last character's arrival and the match's start: the start waits for it,
// the player is held meanwhile, 0 starts at once, and leaving during it starts nothing.

#include "support/GameFixture.h"

#include "controller/Character/PlayerCharacter.h"
#include "controller/Events/Events.h"
#include "controller/Input/PlayerInput.h"
#include "engine/time/Time.h"
#include "framework/Core/FrameworkManager.h"
#include "kitbase/Events/EventHandler.h"

namespace
{

using Framework::FrameworkManager;

// Measures the game time between the moment all characters are in place and the match-started
// event. The fixture keeps one handler subscribed for the length of a test. It stamps the current
// time into an optional, so an empty value means that no start was heard. SpawnEveryone supplies
// the other end of the span by running frames until the match is active or counting down. A test
// sets the countdown length before it starts its game.
class MatchCountdownTest : public Tests::GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        Kitbase::EventHandler::Subscribe(Events::OnMatchStarted, StartedAction());
    }

    void TearDown() override
    {
        Kitbase::EventHandler::Unsubscribe(Events::OnMatchStarted, StartedAction());
        GameFixture::TearDown();
    }

    // Builds a new Action on each call, so unsubscribing depends on a match by object and method,
    // not on the same instance.
    Kitbase::Action<> StartedAction() { return Kitbase::Action<>::Bind(this, &MatchCountdownTest::Started); }
    void Started() { m_StartedAt = Engine::Time::Now(); }

    // Starts a game and runs until its last character is there; the game time then.
    float SpawnEveryone()
    {
        FrameworkManager* framework = FrameworkManager::Instance();
        framework->StartGame();
        // Either state ends the wait, because a countdown of 0 can go straight to an active match.
        // The null check covers the frames before there is a match.
        EXPECT_TRUE(RunUntil([&] {
            Framework::GameMatch* match = framework->CurrentMatch();
            return match && (match->IsActive() || framework->IsCountingDown());
        }));
        return Engine::Time::Now();
    }

    std::optional<float> m_StartedAt;
};

TEST_F(MatchCountdownTest, TheStartWaitsForTheCountdownAndNoLonger)
{
    struct Case
    {
        float Countdown;
        float EarliestStart; // after the last character
        float LatestStart;
    };
    StartMainScene();
    // Due in the first frame at or past the end: at most one frame late.
    for (const Case& c : {Case{0.0f, 0.0f, 0.0f}, Case{3.0f, 3.0f, 3.0f + 1.0f / 60.0f}, Case{1.5f, 1.5f, 1.5f + 1.0f / 60.0f}})
    {
        SCOPED_TRACE(c.Countdown);
        SetCountdown(c.Countdown);
        // Without the reset, the stamp of the previous case would end the next wait at once.
        m_StartedAt.reset();
        const float spawned = SpawnEveryone();
        FrameworkManager* framework = FrameworkManager::Instance();
        ASSERT_TRUE(RunUntil([&] { return m_StartedAt.has_value(); }, 400));
        // The 1e-4 absorbs float rounding: for 1.5 s the accepted span runs from 1.4999 to about
        // 1.5168 s.
        EXPECT_GE(*m_StartedAt - spawned, c.EarliestStart - 1e-4f);
        EXPECT_LE(*m_StartedAt - spawned, c.LatestStart + 1e-4f);
        EXPECT_FALSE(framework->IsCountingDown());
        EXPECT_EQ(framework->CountdownLeft(), 0.0f);
        EXPECT_TRUE(framework->CurrentMatch()->IsActive());
        framework->EndGame(false);
        // The next case may only start once the old map's scene is gone, so this waits until at
        // most two scenes are left.
        ASSERT_TRUE(RunUntil([&] { return Runtime().Scenes().Scenes().size() <= 2; }));
    }
}

TEST_F(MatchCountdownTest, ThePlayerIsHeldWhileItCountsDownAndLetGoAtTheStart)
{
    SetCountdown(3.0f);
    StartMainScene();
    SpawnEveryone();
    FrameworkManager* framework = FrameworkManager::Instance();
    ASSERT_TRUE(framework->IsCountingDown());
    PlayerInput* input = PlayerCharacter::Local()->GetComponent<PlayerInput>();
    ASSERT_NE(input, nullptr);
    EXPECT_FALSE(input->Enabled());
    EXPECT_FALSE(framework->CurrentMatch()->IsActive()) << "the match is not under way during the count-down";
    const float before = framework->CountdownLeft();
    // Leaves room for a few frames: one frame into the countdown, 3 - 1/60 is still about 2.98.
    EXPECT_GT(before, 2.9f);
    Frame();
    EXPECT_LT(framework->CountdownLeft(), before) << "the seconds left go down with game time";

    ASSERT_TRUE(RunUntil([&] { return m_StartedAt.has_value(); }, 400));
    EXPECT_TRUE(input->Enabled());
}

TEST_F(MatchCountdownTest, LeavingDuringTheCountdownStartsNothing)
{
    SetCountdown(3.0f);
    StartMainScene();
    SpawnEveryone();
    FrameworkManager* framework = FrameworkManager::Instance();
    framework->EndGame(false);
    EXPECT_FALSE(framework->IsCountingDown());
    // At 60 frames a second this is 4 s, longer than the 3 s countdown, so a start left pending
    // would have been heard.
    for (int frame = 0; frame < 60 * 4; ++frame)
    {
        Frame();
    }
    EXPECT_FALSE(m_StartedAt.has_value());
    EXPECT_EQ(framework->CurrentMatch(), nullptr);
}

} // namespace
