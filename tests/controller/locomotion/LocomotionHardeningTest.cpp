// What broke characters for good before: one number that is not finite reaching the body's state,
// and standing just past a ledge's rim. A broken step moves nothing and the next one runs again; a
// body on the rim rests still or slides off, never jittering in between.

#include "LocomotionScene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using namespace LocomotionScene;

namespace
{

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float Largest = std::numeric_limits<float>::max();

bool IsFinite(const glm::vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

struct BrokenCase
{
    const char* Name;
    // Done just before one step of the character.
    std::function<void(Character&)> Break;
    // Undoes a setting the break needed, before the character runs on.
    std::function<void(Character&)> Mend = [](Character&) {};
};

class BrokenNumberTest : public ::testing::TestWithParam<BrokenCase>, public Fixture
{
};

TEST_P(BrokenNumberTest, IsDroppedForOneStepAndTheCharacterRunsOnAfterIt)
{
    Floor();
    Character character = Spawn({0.0f, 0.0f, 0.0f}, GameMotor);
    character.Handler->SetInput(0.0f, 1.0f);
    Steps(Runtime(), 10);
    GetParam().Break(character);
    Steps(Runtime(), 1);
    EXPECT_TRUE(IsFinite(character.Position()));
    EXPECT_TRUE(IsFinite(character.Locomotion->Velocity()));

    GetParam().Mend(character);
    character.Handler->SetInput(0.0f, 1.0f);
    character.Handler->SetTargetYaw(0.0f);
    const glm::vec3 after = character.Position();
    Steps(Runtime(), 50);
    const glm::vec3 position = character.Position();
    ASSERT_TRUE(IsFinite(position));
    EXPECT_GT(position.z - after.z, 2.0f) << "it runs again";
    EXPECT_NEAR(position.y, 0.0f, 0.05f);
    EXPECT_TRUE(character.Locomotion->IsGrounded());
    EXPECT_TRUE(std::isfinite(Engine::Math::Yaw(character.Body->Rotation())));
}

INSTANTIATE_TEST_SUITE_P(
    Locomotion, BrokenNumberTest,
    ::testing::Values(
        BrokenCase{"TeleportToNaN",
                   [](Character& c) {
                       c.Locomotion->Teleport({NaN, 0.0f, 0.0f});
                   }},
        BrokenCase{"BodyPlacedAtInfinity",
                   [](Character& c) {
                       c.Body->SetPosition({0.0f, Infinity, 0.0f});
                   }},
        BrokenCase{"BodyMovedToNaN",
                   [](Character& c) {
                       c.Body->MovePosition({NaN, NaN, NaN});
                   }},
        BrokenCase{"ForcesWhoseSumOverflows",
                   [](Character& c)
                   {
                       c.Locomotion->AddForce({Largest, 0.0f, 0.0f});
                       c.Locomotion->AddForce({Largest, 0.0f, 0.0f});
                   }},
        BrokenCase{"AnAbsurdForce",
                   [](Character& c) {
                       c.Locomotion->AddForce({0.0f, 1.0e30f, 0.0f});
                   }},
        BrokenCase{"NaNForce",
                   [](Character& c) {
                       c.Locomotion->AddForce({NaN, 0.0f, 0.0f});
                   }},
        BrokenCase{"NaNSpeedMultiplier", [](Character& c) { c.Locomotion->SetSpeedMultiplier(NaN); }},
        BrokenCase{"InfiniteInputForOneStep", [](Character& c) { c.Handler->SetInput(Infinity, -Infinity); }},
        BrokenCase{"HugeInputForOneStep", [](Character& c) { c.Handler->SetInput(0.0f, 1.0e30f); }},
        BrokenCase{"NaNHeading", [](Character& c) { c.Locomotion->SetYaw(NaN); }},
        BrokenCase{"InfiniteHeadingFromTheHandler", [](Character& c) { c.Handler->SetTargetYaw(Infinity); }},
        BrokenCase{"NaNLookRotation",
                   [](Character& c) { c.Locomotion->SetLookRotation(glm::quat(NaN, 0.0f, 0.0f, 0.0f)); }},
        BrokenCase{"NaNRootMotion",
                   [](Character& c)
                   {
                       c.Locomotion->SetForceRootMotionPosition(true);
                       c.Locomotion->SetAnimatorDeltaPosition({NaN, 0.0f, 0.0f});
                   },
                   [](Character& c) { c.Locomotion->SetForceRootMotionPosition(false); }},
        BrokenCase{"NaNInputFromAnAbility",
                   [](Character& c)
                   {
                       // What an ability's correction between Move and the step could leave behind.
                       c.Locomotion->Move(0.0f, 1.0f, 0.0f, 0.02f);
                       c.Locomotion->SetInputVector({NaN, Infinity});
                       c.Locomotion->UpdateLocomotion();
                   }}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.Name); });

// Where the body's axis stands beyond the rim of a 1 m high ledge: inside the ground probe's radius
// (0.24 m for the 0.4 m capsule), between it and the capsule's radius, and clear of both.
class LedgeRimTest : public ::testing::TestWithParam<float>, public Fixture
{
};

TEST_P(LedgeRimTest, RestsStillOrSlidesOffWithoutJittering)
{
    Floor();
    Box({0.0f, 0.5f, -2.0f}, {4.0f, 1.0f, 4.0f}); // the rim at z = 0, its top at y = 1
    Character character = Spawn({0.0f, 1.0f, GetParam()}, GameMotor);
    Steps(Runtime(), 50);
    float lowest = character.Position().y;
    float highest = lowest;
    float previous = lowest;
    for (int i = 0; i < 100; ++i)
    {
        Steps(Runtime(), 1);
        previous = character.Position().y;
        lowest = std::min(lowest, previous);
        highest = std::max(highest, previous);
    }
    Steps(Runtime(), 1);
    if (character.Position().y > 0.5f)
    {
        EXPECT_LT(highest - lowest, 0.005f) << "resting on the rim, the body keeps still";
        EXPECT_GT(character.Position().y, 0.85f);
    }
    else
    {
        EXPECT_TRUE(character.Locomotion->IsGrounded()) << "slid off onto the floor";
        EXPECT_GT(character.Position().z, GetParam() - 0.01f) << "away from the ledge";
    }
    // Once settled (on the rim or on the floor) nothing shakes.
    EXPECT_LT(std::abs(character.Position().y - previous), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(PastTheRim, LedgeRimTest,
                         ::testing::Values(0.05f, 0.12f, 0.2f, 0.23f, 0.26f, 0.3f, 0.35f, 0.38f, 0.5f));

} // namespace
