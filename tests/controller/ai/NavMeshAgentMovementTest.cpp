// The navigation movement on small levels: a bot planned across floors, gaps and ledges moves only
// through the locomotion, as the player's controls would move it.

#include "controller/ai/NavigationScene.h"

#include "controller/Character/Abilities/Jump.h"
#include "controller/Character/Abilities/SpeedChange.h"
#include "controller/Events/CharacterEvents.h"
#include "kitbase/Events/EventHandler.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace
{

using AbilityScene::Box;
using NavigationScene::BuildMesh;
using NavigationScene::SpawnBot;

// Counts the jumps a character starts.
class JumpCounter
{
public:
    // The counter listens from here until its destructor runs, so a jump before it is built is not
    // counted. The character must outlive it, because the destructor reaches through m_Character
    // to unsubscribe.
    explicit JumpCounter(Engine::SceneObject& character) : m_Character(&character)
    {
        Kitbase::EventHandler::Subscribe(character, CharacterEvents::OnCharacterAbilityActive, Action());
    }
    ~JumpCounter() { Kitbase::EventHandler::Unsubscribe(*m_Character, CharacterEvents::OnCharacterAbilityActive, Action()); }
    // An event with active false, or for an ability other than Jump, adds 0, so a jump that starts
    // and later ends counts once.
    void OnAbilityActive(Ability* ability, bool active) { m_Jumps += active && dynamic_cast<Jump*>(ability) ? 1 : 0; }
    int Jumps() const { return m_Jumps; }

private:
    // Makes an equal action on each call, from the same object and method, so that the
    // destructor's unsubscribe can match what the constructor subscribed.
    Kitbase::Action<Ability*, bool> Action() { return Kitbase::Action<Ability*, bool>::Bind(this, &JumpCounter::OnAbilityActive); }
    Engine::SceneObject* m_Character;
    int m_Jumps = 0;
};

// Height is left out: a body 1 m straight above the target is at distance 0. Tests that care which
// floor the bot is on check y as well.
float Horizontal(const glm::vec3& a, const glm::vec3& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

class NavMeshAgentMovementTest : public AbilityScene::Fixture
{
protected:
    // Two floors 16 m long, their tops at y = 0, with a gap of `gap` metres between z = 0 and z = gap.
    void Gap(float gap)
    {
        // With a gap of 2, the far floor is centred at z = 10 and runs from 2 to 18. Only these
        // two boxes go into m_Level, so the floor below, its top at y = -10, is not part of the
        // mesh built from it.
        m_Level = {&Box({0.0f, -0.5f, -8.0f}, {6.0f, 1.0f, 16.0f}), &Box({0.0f, -0.5f, gap + 8.0f}, {6.0f, 1.0f, 16.0f})};
        // Far below, a floor to fall onto rather than out of the world.
        Box({0.0f, -10.5f, 0.0f}, {40.0f, 1.0f, 60.0f});
    }
    std::vector<Engine::SceneObject*> m_Level;
};

TEST_F(NavMeshAgentMovementTest, RefusesDestinationsOffTheMeshAndAgentsOffTheMesh)
{
    Engine::SceneObject& floor = Box({0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    ASSERT_TRUE(BuildMesh({&floor}));
    NavigationScene::Bot bot = SpawnBot({0.0f, 0.0f, 0.0f}, AbilityStopType::Automatic);
    AbilityScene::StepUntil(Runtime(), [] { return false; }, 5);
    ASSERT_TRUE(bot.Agent->IsOnNavMesh());

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The floor ends 10 m from the origin, so the first target is 60 m above it and the second 70
    // m past its edge. The last two are not finite.
    for (const glm::vec3& target : {glm::vec3(0.0f, 60.0f, 0.0f), glm::vec3(80.0f, 0.0f, 0.0f), glm::vec3(nan, 0.0f, 0.0f),
                                    glm::vec3(0.0f, 0.0f, inf)})
    {
        EXPECT_FALSE(bot.Movement->SetDestination(target)) << target.x << " " << target.y << " " << target.z;
        EXPECT_FALSE(bot.Movement->IsActive());
    }

    NavigationScene::Bot floating = SpawnBot({0.0f, 30.0f, 0.0f}, AbilityStopType::Automatic);
    // Kinematic, so gravity does not drop the bot toward the floor during the steps below.
    floating.Body.Body->SetKinematic(true);
    AbilityScene::StepUntil(Runtime(), [] { return false; }, 2);
    EXPECT_FALSE(floating.Agent->IsOnNavMesh());
    // This target lies on the floor, so the refusal comes from where the agent is, not from where
    // it is sent.
    EXPECT_FALSE(floating.Movement->SetDestination({3.0f, 0.0f, 3.0f}));
    EXPECT_FALSE(floating.Movement->IsActive());
}

TEST_F(NavMeshAgentMovementTest, ReplansWithoutRestartingAndStopsOnlyOnArrival)
{
    Engine::SceneObject& floor = Box({0.0f, -0.5f, 0.0f}, {30.0f, 1.0f, 30.0f});
    ASSERT_TRUE(BuildMesh({&floor}));
    NavigationScene::Bot bot = SpawnBot({0.0f, 0.0f, -8.0f}, AbilityStopType::Automatic);
    AbilityScene::StepUntil(Runtime(), [] { return false; }, 5);

    ASSERT_TRUE(bot.Movement->SetDestination({0.0f, 0.0f, 8.0f}));
    EXPECT_TRUE(bot.Movement->IsActive());
    EXPECT_FALSE(bot.Movement->CanStopAbility());
    // The route is 16 m long, and the second goal has to be given while the bot is still on its
    // way, hence the assertion after these steps.
    AbilityScene::StepUntil(Runtime(), [] { return false; }, 40);
    ASSERT_TRUE(bot.Movement->IsActive());

    // A new goal while moving: the same run goes on toward it.
    const glm::vec3 second(8.0f, 0.0f, 0.0f);
    ASSERT_TRUE(bot.Movement->SetDestination(second));
    bool stayedActive = true;
    AbilityScene::StepUntil(Runtime(), [&] {
        if (!bot.Movement->IsActive())
        {
            return true;
        }
        stayedActive = stayedActive && bot.Movement->IsActive();
        return false;
    }, 400);
    EXPECT_TRUE(stayedActive);
    EXPECT_FALSE(bot.Movement->IsActive()) << "the automatic stop comes on arrival";
    // SpawnBot sets a stopping distance of 0.5 m; 0.6 leaves 0.1 m of slack.
    EXPECT_LT(Horizontal(bot.Body.Position(), second), 0.6f);
}

TEST_F(NavMeshAgentMovementTest, NeverOvershootsItsDestination)
{
    Engine::SceneObject& floor = Box({0.0f, -0.5f, 0.0f}, {30.0f, 1.0f, 30.0f});
    ASSERT_TRUE(BuildMesh({&floor}));
    NavigationScene::Bot bot = SpawnBot({0.0f, 0.0f, -8.0f});
    AbilityScene::StepUntil(Runtime(), [] { return false; }, 5);
    bot.Body.Abilities->TryStartAbility<SpeedChange>();
    const glm::vec3 target(0.0f, 0.0f, 4.0f);
    ASSERT_TRUE(bot.Movement->SetDestination(target));
    float furthest = -std::numeric_limits<float>::infinity();
    AbilityScene::StepUntil(Runtime(), [&] {
        // Sampled throughout the run, since a bot that ran past and came back would pass a check
        // of its final position alone. The run goes along +z, so a greater z is further.
        furthest = std::max(furthest, bot.Body.Position().z);
        return false;
    }, 250);
    EXPECT_LE(furthest, target.z + 0.05f);
    EXPECT_LT(Horizontal(bot.Body.Position(), target), 0.6f);
}

TEST_F(NavMeshAgentMovementTest, JumpsOnceAcrossAGapAndLandsWithItsDestination)
{
    Gap(2.0f);
    Engine::NavMesh* mesh = BuildMesh(m_Level);
    ASSERT_TRUE(mesh);
    NavigationScene::Bot bot = SpawnBot({0.0f, 0.0f, -6.0f});
    AbilityScene::StepUntil(Runtime(), [] { return false; }, 5);
    JumpCounter jumps(*bot.Body.Object);
    bot.Body.Abilities->TryStartAbility<SpeedChange>();
    const glm::vec3 target(0.0f, 0.0f, 8.0f);
    ASSERT_TRUE(bot.Movement->SetDestination(target));

    bool sawLink = false;
    bool inputNearEndInAir = false;
    AbilityScene::StepUntil(Runtime(), [&] {
        if (bot.Agent->IsOnOffMeshLink())
        {
            const Engine::OffMeshLinkData& link = bot.Agent->CurrentOffMeshLinkData();
            // Remembered in a flag, because the link is already behind the bot when the stepping
            // ends.
            sawLink = sawLink || link.Kind == Engine::NavLinkKind::JumpAcross;
            // The input read here was made a step earlier, up to 0.16 m further back.
            const bool nearEnd = Horizontal(link.EndPos, bot.Body.Position()) < 0.3f - 0.16f;
            // All three must hold at once: within 0.14 m of the link's end, still in the air, and
            // input not zero. Input earlier in the flight or after landing is allowed.
            if (nearEnd && !bot.Body.Locomotion->IsGrounded() && bot.Movement->InputVector() != glm::vec2(0.0f))
            {
                inputNearEndInAir = true;
            }
        }
        return Horizontal(bot.Body.Position(), target) < 0.5f;
    }, 400);

    EXPECT_TRUE(sawLink);
    // Exactly one, so a second jump on landing fails just as no jump does.
    EXPECT_EQ(jumps.Jumps(), 1);
    EXPECT_FALSE(inputNearEndInAir);
    EXPECT_GT(bot.Body.Position().y, -0.2f) << "landed on the far floor";
    EXPECT_LT(Horizontal(bot.Body.Position(), target), 0.6f);
    EXPECT_LT(Horizontal(bot.Agent->Destination(), target), 1e-3f) << "the landing keeps the destination";
    EXPECT_LT(Horizontal(bot.Agent->NextPosition(), bot.Body.Position()), 0.5f) << "the planner stands on the body";
}

TEST_F(NavMeshAgentMovementTest, WalksOffADropDownWithoutJumping)
{
    // The tops are at y = 1 and y = 0 and the boxes meet at z = 0: a step down of 1 m with no gap
    // to cross.
    Engine::SceneObject& upper = Box({0.0f, 0.5f, -6.0f}, {6.0f, 1.0f, 12.0f});
    Engine::SceneObject& lower = Box({0.0f, -0.5f, 6.0f}, {6.0f, 1.0f, 12.0f});
    ASSERT_TRUE(BuildMesh({&upper, &lower}));
    NavigationScene::Bot bot = SpawnBot({0.0f, 1.0f, -8.0f});
    AbilityScene::StepUntil(Runtime(), [] { return false; }, 5);
    JumpCounter jumps(*bot.Body.Object);
    const glm::vec3 target(0.0f, 0.0f, 6.0f);
    ASSERT_TRUE(bot.Movement->SetDestination(target));
    AbilityScene::StepUntil(Runtime(), [&] { return Horizontal(bot.Body.Position(), target) < 0.5f; }, 400);
    EXPECT_EQ(jumps.Jumps(), 0);
    EXPECT_LT(Horizontal(bot.Body.Position(), target), 0.6f);
    // The distance above ignores height, so this is what shows that the bot came down from the
    // upper floor.
    EXPECT_NEAR(bot.Body.Position().y, 0.0f, 0.1f);
}

} // namespace

// A bot meets a link in the physics step its body reaches it, however many frames a step has: at
// 50 or 60 frames a second, with about one frame a step, it takes off where it does at 120, not a
// step's run later.
class NavMeshAgentMovementFrameRateTest : public NavMeshAgentMovementTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(NavMeshAgentMovementFrameRateTest, TakesOffForAGapWhereTheLinkStartsAtEveryFrameRate)
{
    Gap(2.0f);
    Engine::NavMesh* mesh = BuildMesh(m_Level);
    ASSERT_TRUE(mesh);
    NavigationScene::Bot bot = SpawnBot({0.0f, 0.0f, -6.0f});
    AbilityScene::StepUntil(Runtime(), [] { return false; }, 5);
    bot.Body.Abilities->TryStartAbility<SpeedChange>();
    const glm::vec3 target(0.0f, 0.0f, 8.0f);
    ASSERT_TRUE(bot.Movement->SetDestination(target));
    const double frame = 1.0 / GetParam();
    bool jumped = false;
    float takeOff = 0.0f;
    float linkStart = 0.0f;
    // Six seconds of frames at whatever rate: 300 at 50, 1440 at 240. The loop ends at the first
    // frame that leaves a jump active.
    for (int i = 0; i < 6 * GetParam() && !jumped; ++i)
    {
        // Taken before the frame, because by the time the jump shows as active the body may
        // already have moved on.
        const float before = bot.Body.Position().z;
        Runtime().RunFrame(frame);
        if (bot.Body.Abilities->IsAbilityActive<Jump>())
        {
            jumped = true;
            takeOff = before;
            linkStart = bot.Agent->CurrentOffMeshLinkData().StartPos.z;
        }
    }
    // Without a jump, takeOff and linkStart are both still 0 and comparing them would say nothing.
    ASSERT_TRUE(jumped);
    // The start lies within reach of the agent's trigger; a step later the run has carried it past.
    EXPECT_LT(takeOff, linkStart) << "took off past the link's start";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, NavMeshAgentMovementFrameRateTest, ::testing::Values(50, 60, 100, 120, 240));
