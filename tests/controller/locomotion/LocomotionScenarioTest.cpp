// Scenario tests of the character's physics step on small levels built in code.

#include "LocomotionScene.h"

#include "controller/Events/CharacterEvents.h"
#include "kitbase/Events/EventHandler.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace LocomotionScene;

namespace
{

// Steps characters over floors, walls, steps and ramps at 50 steps a second and checks where they
// end up and how fast they move. Each test builds its level first, spawns a character, sets input
// on its handler and lets Steps carry that input through the locomotion to the body. State is read
// back only between steps. The motor is either the default one or GameMotor, and the expected
// speeds follow from acceleration divided by 0.27.
class LocomotionScenarioTest : public ::testing::Test, public Fixture
{
};

TEST_F(LocomotionScenarioTest, RunsOnFlatGroundAtTheMotorsTopSpeed)
{
    Floor();
    Character character = Spawn({0.0f, 0.0f, 0.0f});
    character.Handler->SetInput(0.0f, 1.0f);
    // Speed settles at 0.18 / 0.27, about 0.667. Each step divides the remaining difference by
    // 1.27, so after 100 steps nothing measurable is left.
    Steps(Runtime(), 100);
    // Throttle settles where the acceleration equals the damping: 0.18 / 0.27 per second.
    EXPECT_NEAR(character.Locomotion->Velocity().z, 0.18f / 0.27f, 1e-3f);
    EXPECT_NEAR(character.Locomotion->Velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(character.Position().y, 0.0f, 0.03f);
    EXPECT_TRUE(character.Locomotion->IsGrounded());
}

TEST_F(LocomotionScenarioTest, StopsOneRadiusBeforeAWallWithoutRisingOrSinking)
{
    Floor();
    Box({0.0f, 1.5f, 3.0f}, {4.0f, 3.0f, 1.0f}); // its face at z = 2.5
    Character character = Spawn({0.0f, 0.0f, 0.0f}, GameMotor);
    character.Handler->SetInput(0.0f, 1.0f);
    // At 1.35 / 0.27 = 5 m/s the wall is reached well within the first second; the rest of the
    // three seconds is spent pushing against it, which is when a creeping rise or sinking would
    // show.
    Steps(Runtime(), 150);
    // The position is the capsule's axis, so contact leaves it one radius of 0.4 short of the
    // face: 2.1.
    EXPECT_NEAR(character.Position().z, 2.5f - 0.4f, 0.02f);
    EXPECT_NEAR(character.Position().y, 0.0f, 0.03f);
    EXPECT_NEAR(character.Locomotion->MovementDirection().y, 0.0f, 1e-4f);
}

// One step height and whether the character should end on top of it or in front of it.
struct StepCase
{
    float Height;
    bool Climbed;
};

class LocomotionStepTest : public ::testing::TestWithParam<StepCase>, public Fixture
{
};

TEST_P(LocomotionStepTest, ClimbsLowStepsAndNotTallOnes)
{
    const StepCase step = GetParam();
    Floor();
    // Half the height as centre puts the box's base on the floor. Its depth of 10 reaches to z =
    // 12, and 60 steps at 5 m/s cover at most 6 m, so a climber cannot run off the far end.
    Box({0.0f, step.Height / 2.0f, 7.0f}, {4.0f, step.Height, 10.0f}); // front face at z = 2
    Character character = Spawn({0.0f, 0.0f, 0.0f}, GameMotor);
    character.Handler->SetInput(0.0f, 1.0f);
    Steps(Runtime(), 60);
    if (step.Climbed)
    {
        EXPECT_NEAR(character.Position().y, step.Height, 0.05f);
        // Past 2.5 the whole capsule, 0.4 in radius, is beyond the front face at 2, so it stands
        // on the step and not on its edge.
        EXPECT_GT(character.Position().z, 2.5f);
    }
    else
    {
        EXPECT_NEAR(character.Position().y, 0.0f, 0.05f);
        EXPECT_LT(character.Position().z, 2.0f);
    }
}

// The cases bracket the climbing limit between 0.35 and 0.8 without pinning it.
INSTANTIATE_TEST_SUITE_P(LocomotionSteps, LocomotionStepTest,
                         ::testing::Values(StepCase{0.25f, true}, StepCase{0.35f, true}, StepCase{0.8f, false}));

TEST_F(LocomotionScenarioTest, WalksDownASlopeStayingOnIt)
{
    Floor();
    // A 20 degree ramp falling toward +z, its top edge level with a platform at y = 2.
    Box({0.0f, 1.0f, -3.0f}, {4.0f, 2.0f, 6.0f});
    const float angle = 20.0f;
    // The ramp drops 2 m, so its surface is 2 / sin 20 = 5.85 m long and covers 5.85 * cos 20 =
    // 5.49 m of floor.
    const float length = 2.0f / std::sin(angle * Engine::Math::Deg2Rad);
    const float run = length * std::cos(angle * Engine::Math::Deg2Rad);
    const glm::quat tilt = Engine::Math::Euler(angle, 0.0f, 0.0f);
    const glm::vec3 centre(0.0f, 1.0f, run / 2.0f);
    // The computed centre lies on the ramp's surface. The box is 0.5 thick, so it is moved down by
    // half of that along its own tilted axis; otherwise its top would stand above the platform's
    // edge.
    Box(centre + tilt * glm::vec3(0.0f, -0.25f, 0.0f), {4.0f, 0.5f, length}, tilt);
    Character character = Spawn({0.0f, 2.0f, -1.0f}, GameMotor);
    character.Handler->SetInput(0.0f, 1.0f);
    float lowest = character.Position().y;
    int airborneSteps = 0;
    // Ends one metre past the foot of the ramp, with 120 steps as a limit should the character get
    // stuck.
    for (int i = 0; i < 120 && character.Position().z < run + 1.0f; ++i)
    {
        Steps(Runtime(), 1);
        // Comparing with the lowest height so far, and not with the previous step, also catches a
        // slow climb made of tiny rises.
        EXPECT_LE(character.Position().y, lowest + 0.02f) << "never rises on the way down";
        lowest = std::min(lowest, character.Position().y);
        airborneSteps += character.Locomotion->IsGrounded() ? 0 : 1;
    }
    EXPECT_GT(character.Position().z, run);
    EXPECT_NEAR(character.Position().y, 0.0f, 0.05f);
    EXPECT_EQ(airborneSteps, 0) << "sticks to the slope instead of flying off";
}

TEST_F(LocomotionScenarioTest, ZeroInputDecaysOnTheGroundButNotInTheAir)
{
    Floor();
    Character grounded = Spawn({0.0f, 0.0f, 0.0f});
    // At 200 m up it cannot land during the 23 steps, and 5 m to the side it does not touch the
    // other character.
    Character airborne = Spawn({5.0f, 200.0f, 0.0f});
    grounded.Handler->SetInput(0.0f, 1.0f);
    airborne.Handler->SetInput(0.0f, 1.0f);
    Steps(Runtime(), 20);
    grounded.Handler->SetInput(0.0f, 0.0f);
    airborne.Handler->SetInput(0.0f, 0.0f);
    // The starting speeds are taken only after the release has had two steps to take effect.
    Steps(Runtime(), 2);
    const float groundedBefore = grounded.Locomotion->Velocity().z;
    const float airborneBefore = airborne.Locomotion->Velocity().z;
    Steps(Runtime(), 1);
    // One step on the ground divides the speed by 1 + 0.27, so 0.4 would become about 0.315.
    EXPECT_NEAR(grounded.Locomotion->Velocity().z, groundedBefore / 1.27f, 1e-3f);
    EXPECT_NEAR(airborne.Locomotion->Velocity().z, airborneBefore, 1e-4f);
    // Without this the check above would also pass for a character that had never moved.
    EXPECT_GT(airborneBefore, 0.1f);
    EXPECT_FALSE(airborne.Locomotion->IsGrounded());
}

TEST_F(LocomotionScenarioTest, DiagonalInputHasTheStrengthOfStraightInput)
{
    Floor();
    Character straight = Spawn({-5.0f, 0.0f, 0.0f});
    Character diagonal = Spawn({5.0f, 0.0f, 0.0f});
    straight.Handler->SetInput(0.0f, 1.0f);
    // The raw vector (1, 1) is 1.41 long, so without a limit on its length the diagonal run would
    // be 41% faster.
    diagonal.Handler->SetInput(1.0f, 1.0f);
    Steps(Runtime(), 40);
    const glm::vec3 straightVelocity = straight.Locomotion->Velocity();
    const glm::vec3 diagonalVelocity = diagonal.Locomotion->Velocity();
    EXPECT_NEAR(glm::length(glm::vec2(diagonalVelocity.x, diagonalVelocity.z)),
                glm::length(glm::vec2(straightVelocity.x, straightVelocity.z)), 1e-3f);
    EXPECT_NEAR(diagonalVelocity.x, diagonalVelocity.z, 1e-3f);
}

TEST_F(LocomotionScenarioTest, BrokenInputAndStepsOfNoLengthMoveNothing)
{
    Floor();
    Character character = Spawn({0.0f, 0.0f, 0.0f});
    Steps(Runtime(), 5);
    const glm::vec3 start = character.Position();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    character.Handler->SetInput(nan, nan);
    character.Handler->SetTargetYaw(nan);
    Steps(Runtime(), 10);
    // Checked apart from the distance, so that a NaN position is reported as such.
    EXPECT_TRUE(std::isfinite(character.Position().x) && std::isfinite(character.Position().z));
    EXPECT_NEAR(glm::length(character.Position() - start), 0.0f, 1e-3f);
    EXPECT_TRUE(std::isfinite(Engine::Math::Yaw(character.Body->Rotation())));

    character.Handler->SetInput(0.0f, 1.0f);
    character.Handler->SetTargetYaw(0.0f);
    // Move is called directly here because Steps only produces frames of 0.02 s.
    for (float length : {0.0f, -0.02f, nan})
    {
        character.Locomotion->Move(0.0f, 1.0f, 0.0f, length);
        character.Locomotion->UpdateLocomotion();
    }
    EXPECT_TRUE(std::isfinite(character.Locomotion->Velocity().z));
    // A NaN kept anywhere in the motion state would spread into each later step, so moving again
    // shows that none was stored.
    Steps(Runtime(), 10);
    EXPECT_GT(character.Position().z, start.z) << "good input afterwards moves it again";
}

TEST_F(LocomotionScenarioTest, RaisesGroundedChangesOnlyWhenTheFlagChanges)
{
    Floor();
    Character character = Spawn({0.0f, 3.0f, 0.0f});
    std::vector<bool> changes;
    struct Listener : Engine::Component
    {
        std::vector<bool>* Out = nullptr;
        void OnGrounded(bool grounded) { Out->push_back(grounded); }
    };
    Listener& listener = character.Object->AddComponent<Listener>();
    // Set before the first step, since OnGrounded writes through this pointer.
    listener.Out = &changes;
    Kitbase::EventHandler::Subscribe(*character.Object, CharacterEvents::OnCharacterIsGroundedChanged,
                                     Kitbase::Action<bool>::Bind(&listener, &Listener::OnGrounded, "OnGrounded"));
    Steps(Runtime(), 200);
    // A flag flickering at touchdown would give true, false, true. The single entry also shows
    // that being airborne at the start is not announced.
    EXPECT_EQ(changes, std::vector<bool>{true}) << "falls from 3 m and lands once";
    EXPECT_NEAR(character.Position().y, 0.0f, 0.03f);
}

TEST_F(LocomotionScenarioTest, AnUnknownMovementTypeIsLoggedAndTheCurrentOneStays)
{
    Floor();
    Character character = Spawn({0.0f, 0.0f, 0.0f}, [](CharacterLocomotion& locomotion) {});
    // Derives from FirstPerson but is never added to the character, so the request must not be met
    // by the FirstPerson that was.
    struct Unknown : Controller::Character::MovementTypes::FirstPerson
    {
    };
    auto* current = character.Locomotion->MovementType();
    character.Locomotion->SetMovementType<Unknown>();
    EXPECT_EQ(character.Locomotion->MovementType(), current);
    // The perspective event still finds the third-person type, so the refused request did not
    // disturb the switching.
    Kitbase::EventHandler::Execute(*character.Object, CharacterEvents::OnPerspectiveChanged, false);
    EXPECT_NE(dynamic_cast<Controller::Character::MovementTypes::ThirdPerson*>(character.Locomotion->MovementType()),
              nullptr);
}

} // namespace
