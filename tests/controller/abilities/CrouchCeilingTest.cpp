// Releasing crouch under a ceiling: below standing height the character stays crouched, still on
// the floor and without shaking, and stands by itself once it has walked out from under it; with
// room above it stands at once. A stop that cannot be refused (a bot's behaviour ending) ends the
// crouch but keeps the capsule down until there is room.

#include "AbilityScene.h"

#include "controller/Character/Abilities/HeightChange.h"

#include <algorithm>
#include <cmath>

using namespace AbilityScene;

namespace
{

struct CeilingCase
{
    // The ceiling's underside, above the floor; the standing capsule is 1.8 m, the crouched 1.4 m.
    float Height;
    bool RoomToStand;
    bool Forced = false;
};

class CrouchCeilingTest : public Fixture, public ::testing::WithParamInterface<CeilingCase>
{
};

TEST_P(CrouchCeilingTest, StaysCrouchedUntilThereIsRoomToStand)
{
    const CeilingCase ceiling = GetParam();
    Floor();
    Character character = Spawn({0.0f, 0.0f, 0.0f});
    Steps(Runtime(), 5);
    const Engine::CapsuleCollider& capsule = *character.Locomotion->CharacterCollider();
    ASSERT_TRUE(character.Abilities->TryStartAbility<HeightChange>());
    // A slab over the crouched character, from z = -2 to z = 2.
    Box({0.0f, ceiling.Height + 0.25f, 0.0f}, {4.0f, 0.5f, 4.0f});
    Steps(Runtime(), 5);

    HeightChange& crouch = *character.Get<HeightChange>();
    EXPECT_EQ(character.Abilities->TryStopAbility(&crouch, ceiling.Forced),
              ceiling.RoomToStand || ceiling.Forced);
    float lowest = character.Position().y;
    float highest = lowest;
    for (int i = 0; i < 50; ++i)
    {
        Steps(Runtime(), 1);
        lowest = std::min(lowest, character.Position().y);
        highest = std::max(highest, character.Position().y);
    }
    EXPECT_NEAR(lowest, 0.0f, 0.02f) << "not sunk into the floor";
    EXPECT_LT(highest - lowest, 0.01f) << "not shaking";
    if (ceiling.RoomToStand)
    {
        EXPECT_FLOAT_EQ(capsule.Height(), 1.8f);
        return;
    }
    EXPECT_EQ(crouch.IsActive(), !ceiling.Forced);
    EXPECT_FLOAT_EQ(capsule.Height(), 1.4f);

    // Out from under the ceiling it stands up without being asked again.
    character.Handler->SetInput(0.0f, 1.0f);
    ASSERT_TRUE(StepUntil(
        Runtime(), [&] { return !crouch.IsActive() && capsule.Height() > 1.5f; }, 300));
    EXPECT_GT(character.Position().z, 2.0f - 0.4f);
    EXPECT_FLOAT_EQ(capsule.Height(), 1.8f);
    EXPECT_NEAR(character.Position().y, 0.0f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Ceilings, CrouchCeilingTest,
                         ::testing::Values(CeilingCase{1.5f, false}, CeilingCase{1.75f, false},
                                           CeilingCase{2.2f, true}, CeilingCase{1.5f, false, true},
                                           CeilingCase{2.2f, true, true}));

} // namespace
