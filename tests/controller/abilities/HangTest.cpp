// Hanging on and climbing over ledges: the probes' limits, and a whole climb driven by the shipped
// climbing animation.

#include "AbilityScene.h"

#include <algorithm>

#include "controller/Character/Abilities/Fall.h"
#include "controller/Character/Abilities/Hang.h"
#include "controller/Character/Abilities/HeightChange.h"
#include "controller/Character/Abilities/Jump.h"

using namespace AbilityScene;

namespace
{

constexpr float WallFace = 0.45f; // the character stands at z = 0 facing +z

// A 2 m deep, 3 m tall block whose near face is at WallFace and whose top is at top.
void Ledge(float top)
{
    Box({0.0f, top - 1.5f, WallFace + 1.0f}, {4.0f, 3.0f, 2.0f});
}

struct LedgeCase
{
    float Height;
    bool Hangs;
};

class HangLedgeTest : public Fixture, public ::testing::WithParamInterface<LedgeCase>
{
};

TEST_P(HangLedgeTest, ALedgeTopBetweenOneEightyAndTwoFiftyAboveTheFeetIsClimbable)
{
    Ledge(GetParam().Height);
    // In the air in front of the wall, nothing below.
    Character character = Spawn({0.0f, 0.0f, 0.0f});
    ASSERT_FALSE(character.Locomotion->IsGrounded());
    EXPECT_EQ(character.Get<Hang>()->CanStartAbility(), GetParam().Hangs) << GetParam().Height;
}

INSTANTIATE_TEST_SUITE_P(Heights, HangLedgeTest,
                         ::testing::Values(LedgeCase{1.79f, false}, LedgeCase{1.81f, true},
                                           LedgeCase{2.2f, true}, LedgeCase{2.49f, true},
                                           LedgeCase{2.51f, false}));

class HangTest : public Fixture
{
};

TEST_F(HangTest, ALowCeilingOrAnObstacleOnTheLedgePreventsTheHang)
{
    Ledge(2.2f);
    Engine::SceneObject& ceiling = Box({0.0f, 2.6f, WallFace - 0.95f}, {4.0f, 0.2f, 1.9f});
    Character character = Spawn({0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(character.Get<Hang>()->CanStartAbility());
    Runtime().DestroyImmediate(ceiling);
    EXPECT_TRUE(character.Get<Hang>()->CanStartAbility());
    Box({0.0f, 2.7f, WallFace + 0.5f}, {4.0f, 1.0f, 0.4f}); // a crate on the edge
    EXPECT_FALSE(character.Get<Hang>()->CanStartAbility());
}

TEST_F(HangTest, AGroundedCharacterNeverHangsAndAWallOffTheFacingIsRefused)
{
    Floor();
    Ledge(2.2f);
    Character grounded = Spawn({0.0f, 0.0f, -3.0f});
    Steps(Runtime(), 3);
    grounded.Object->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    Steps(Runtime(), 3);
    ASSERT_TRUE(grounded.Locomotion->IsGrounded());
    EXPECT_FALSE(grounded.Abilities->IsAbilityActive<Hang>());
    EXPECT_FALSE(grounded.Get<Hang>()->CanStartAbility());

    Character turned = Spawn({3.0f, 0.5f, 0.0f}, 8.0f); // 8 degrees off the wall's normal
    EXPECT_FALSE(turned.Get<Hang>()->CanStartAbility());
}

TEST_F(HangTest, AJumpAtATwoMetreTwentyLedgeHangsClimbsAndEndsOnTop)
{
    Floor();
    Ledge(2.2f);
    // Runs into the wall and jumps there.
    Character character = Spawn({0.0f, 0.0f, -2.0f});
    character.Handler->SetInput(0.0f, 1.0f);
    Steps(Runtime(), 50);
    ASSERT_NEAR(character.Position().z, WallFace - 0.4f, 0.03f);
    ASSERT_TRUE(character.Abilities->TryStartAbility<Jump>());
    ASSERT_TRUE(StepUntil(
        Runtime(), [&] { return character.Abilities->IsAbilityActive<Hang>(); }, 100));
    Hang& hang = *character.Get<Hang>();
    EXPECT_FALSE(character.Abilities->IsAbilityActive<Jump>());
    EXPECT_TRUE(character.Locomotion->CharacterCollider()->IsTrigger());
    EXPECT_EQ(character.Animator->GetInteger("AbilityIndex"), CharacterAbilitiesSetup::ClimbIndex);
    EXPECT_FALSE(character.Abilities->TryStartAbility<Fall>(true));
    EXPECT_FALSE(character.Abilities->TryStartAbility<HeightChange>());

    ASSERT_TRUE(StepUntil(
        Runtime(), [&] { return !hang.IsActive(); }, 200))
        << "the climb never completed";
    EXPECT_NEAR(character.Position().y, 2.2f, 0.05f);
    EXPECT_GT(character.Position().z, WallFace + 0.1f);
    EXPECT_FALSE(character.Locomotion->CharacterCollider()->IsTrigger());
    Steps(Runtime(), 20);
    EXPECT_TRUE(character.Locomotion->IsGrounded());
    EXPECT_NEAR(character.Position().y, 2.2f, 0.05f);
    EXPECT_FALSE(character.Abilities->IsAbilityActive<Hang>());
}

// A jump at a wall catches its top on the way up, as soon as the body is up at its hanging height,
// and does not wait to fall back to it: also a ledge that is out of the window from the take-off.
class HangRisingTest : public Fixture, public ::testing::WithParamInterface<float>
{
};

TEST_P(HangRisingTest, AJumpAtAWallCatchesItsTopOnTheWayUp)
{
    Floor();
    Ledge(GetParam());
    Character character = Spawn({0.0f, 0.0f, -2.0f});
    character.Handler->SetInput(0.0f, 1.0f);
    Steps(Runtime(), 50);
    ASSERT_TRUE(character.Abilities->TryStartAbility<Jump>());
    float highest = character.Position().y;
    bool fell = false;
    ASSERT_TRUE(StepUntil(
        Runtime(),
        [&]
        {
            if (character.Abilities->IsAbilityActive<Hang>())
            {
                return true;
            }
            fell = fell || character.Position().y < highest - 0.001f;
            highest = std::max(highest, character.Position().y);
            return false;
        },
        100));
    EXPECT_FALSE(fell) << "the hang waited for the fall";
}

INSTANTIATE_TEST_SUITE_P(Heights, HangRisingTest, ::testing::Values(2.0f, 2.3f));

TEST_F(HangTest, StartingAHangWhileFallingEndsTheFall)
{
    Ledge(2.2f);
    Character character = Spawn({0.0f, 0.2f, 0.0f}, 0.0f,
                                [](Engine::SceneObject& root, CharacterAbilities& list)
                                {
                                    Hang& hang = list.AddAbility<Hang>();
                                    hang.SetLayerMask(1u);
                                    hang.SetCharacterCollider(root.GetComponent<Engine::CapsuleCollider>());
                                    list.AddAbility<Fall>();
                                });
    ASSERT_TRUE(character.Abilities->TryStartAbility<Fall>());
    ASSERT_TRUE(character.Abilities->TryStartAbility<Hang>());
    EXPECT_FALSE(character.Abilities->IsAbilityActive<Fall>());
}

// The climb carries the body up the wall while its animation plays, at any frame rate: a frame's
// share of the root motion is small at 240 frames a second, but the body rises all the same.
class HangFrameRateTest : public Fixture, public ::testing::WithParamInterface<int>
{
};

TEST_P(HangFrameRateTest, TheBodyRisesUpTheWallWhileTheClimbPlays)
{
    Floor();
    Ledge(2.2f);
    Character character = Spawn({0.0f, 0.0f, -2.0f});
    character.Handler->SetInput(0.0f, 1.0f);
    Steps(Runtime(), 50);
    ASSERT_TRUE(character.Abilities->TryStartAbility<Jump>());
    ASSERT_TRUE(StepUntil(
        Runtime(), [&] { return character.Abilities->IsAbilityActive<Hang>(); }, 100));
    const float start = character.Get<Hang>()->StartPosition().y;
    // Half a second into the climb, well before its end puts the body on the ledge.
    for (int i = 0; i < GetParam() / 2; ++i)
    {
        Runtime().RunFrame(1.0 / GetParam());
    }
    ASSERT_TRUE(character.Abilities->IsAbilityActive<Hang>());
    EXPECT_GT(character.Position().y, start + 0.5f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, HangFrameRateTest, ::testing::Values(50, 60, 120, 240));

} // namespace
