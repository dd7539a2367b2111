// Jump, fall, crouch and sprint on small levels, with the game's ability list and tuning.

#include "AbilityScene.h"

#include "controller/Character/Abilities/Fall.h"
#include "controller/Character/Abilities/HeightChange.h"
#include "controller/Character/Abilities/Jump.h"
#include "controller/Character/Abilities/SpeedChange.h"
#include "kitbase/Scheduling/Scheduler.h"

#include <algorithm>

using namespace AbilityScene;

namespace
{

class MovementAbilitiesTest : public Fixture
{
protected:
    Character Grounded()
    {
        Floor();
        Character character = Spawn({0.0f, 0.0f, 0.0f});
        Steps(Runtime(), 5);
        EXPECT_TRUE(character.Locomotion->IsGrounded());
        return character;
    }
};

TEST_F(MovementAbilitiesTest, JumpIsRefusedInTheAirAndEndsOnLanding)
{
    Character character = Grounded();
    ASSERT_TRUE(character.Abilities->TryStartAbility<Jump>());
    ASSERT_TRUE(StepUntil(
        Runtime(), [&] { return !character.Locomotion->IsGrounded(); }, 10));
    int airborne = 0;
    float top = character.Position().y;
    bool refusedInTheAir = false;
    while (!character.Locomotion->IsGrounded() && airborne < 200)
    {
        Steps(Runtime(), 1);
        top = std::max(top, character.Position().y);
        ++airborne;
        if (!character.Abilities->IsAbilityActive<Jump>() && !character.Locomotion->IsGrounded())
        {
            // Past the top the jump has ended; another one needs ground.
            refusedInTheAir = !character.Abilities->TryStartAbility<Jump>();
        }
    }
    EXPECT_TRUE(refusedInTheAir);
    EXPECT_FALSE(character.Abilities->IsAbilityActive<Jump>());
    EXPECT_FALSE(character.Abilities->IsAbilityActive<Fall>());
    // The shipped tuning: about 1.2 m high and well under a second in the air.
    EXPECT_NEAR(top, 1.2f, 0.15f);
    EXPECT_LT(airborne * 0.02f, 0.7f);
}

// The jump's two-step grounded check is a delayed call into the ability, a plain object: it must not
// outlive the jump, or it would reach a destroyed character.
TEST_F(MovementAbilitiesTest, AJumpsGroundedCheckDiesWithTheJump)
{
    Character character = Grounded();
    const int pending = Kitbase::Scheduler::ScheduledEventsCount();
    ASSERT_TRUE(character.Abilities->TryStartAbility<Jump>());
    EXPECT_EQ(Kitbase::Scheduler::ScheduledEventsCount(), pending + 1);
    Runtime().Destroy(*character.Object);
    Steps(Runtime(), 1); // gone at the end of this frame, before the check is due
    EXPECT_EQ(Kitbase::Scheduler::ScheduledEventsCount(), pending);
}

TEST_F(MovementAbilitiesTest, JumpIsRefusedFromAStandingStartInTheAir)
{
    Character character = Spawn({0.0f, 5.0f, 0.0f});
    Steps(Runtime(), 1);
    ASSERT_FALSE(character.Locomotion->IsGrounded());
    EXPECT_FALSE(character.Get<Jump>()->CanStartAbility());
    EXPECT_FALSE(character.Abilities->TryStartAbility<Jump>());
}

struct FallCase
{
    float Height;
    bool Starts;
};

class FallHeightTest : public Fixture, public ::testing::WithParamInterface<FallCase>
{
};

TEST_P(FallHeightTest, AFallNeedsFortyCentimetresOfFreeHeight)
{
    Floor();
    // Only the fall, started by code, so nothing moves before the question is asked.
    Character character =
        Spawn({0.0f, GetParam().Height, 0.0f}, 0.0f,
              [](Engine::SceneObject&, CharacterAbilities& list) { list.AddAbility<Fall>(); });
    ASSERT_FALSE(character.Locomotion->IsGrounded());
    EXPECT_EQ(character.Get<Fall>()->CanStartAbility(), GetParam().Starts);
}

INSTANTIATE_TEST_SUITE_P(Heights, FallHeightTest,
                         ::testing::Values(FallCase{0.3f, false}, FallCase{0.38f, false},
                                           FallCase{0.45f, true}, FallCase{2.0f, true}));

TEST_F(MovementAbilitiesTest, AFallStartsInTheAirAndStopsOnLanding)
{
    Floor();
    Character character = Spawn({0.0f, 2.0f, 0.0f});
    Steps(Runtime(), 2);
    EXPECT_TRUE(character.Abilities->IsAbilityActive<Fall>());
    EXPECT_EQ(character.Animator->GetInteger("AbilityIndex"), CharacterAbilitiesSetup::FallIndex);
    ASSERT_TRUE(StepUntil(Runtime(), [&] { return character.Locomotion->IsGrounded(); }));
    EXPECT_FALSE(character.Abilities->IsAbilityActive<Fall>());
    EXPECT_EQ(character.Animator->GetInteger("AbilityIndex"), -1);
}

TEST_F(MovementAbilitiesTest, CrouchShrinksTheCapsuleAndStandingRestoresIt)
{
    Character character = Grounded();
    const Engine::CapsuleCollider& capsule = *character.Locomotion->CharacterCollider();
    ASSERT_TRUE(character.Abilities->TryStartAbility<HeightChange>());
    EXPECT_FLOAT_EQ(capsule.Height(), 1.4f);
    EXPECT_FLOAT_EQ(capsule.Centre().y, 0.7f);
    Steps(Runtime(), 10);
    EXPECT_NEAR(character.Position().y, 0.0f, 0.03f); // the bottom stays on the floor
    ASSERT_TRUE(character.Abilities->TryStopAbility<HeightChange>());
    EXPECT_FLOAT_EQ(capsule.Height(), 1.8f);
    EXPECT_FLOAT_EQ(capsule.Centre().y, 0.9f);
}

TEST_F(MovementAbilitiesTest, SprintBeginsOnlyOnTheGroundAndRunsAtAboutEightMetresASecond)
{
    Character character = Grounded();
    character.Handler->SetInput(0.0f, 1.0f);
    Steps(Runtime(), 60);
    EXPECT_NEAR(character.Locomotion->Velocity().z, 5.0f, 0.3f);
    ASSERT_TRUE(character.Abilities->TryStartAbility<SpeedChange>());
    Steps(Runtime(), 60);
    EXPECT_NEAR(character.Locomotion->Velocity().z, 8.0f, 0.4f);

    ASSERT_TRUE(character.Abilities->TryStartAbility<Jump>());
    ASSERT_TRUE(StepUntil(
        Runtime(), [&] { return !character.Locomotion->IsGrounded(); }, 10));
    EXPECT_TRUE(character.Abilities->IsAbilityActive<SpeedChange>()); // carries on through the jump
    ASSERT_TRUE(character.Abilities->TryStopAbility<SpeedChange>());
    EXPECT_FALSE(character.Abilities->TryStartAbility<SpeedChange>());
}

} // namespace
