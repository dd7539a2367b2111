// A run that meets a wall at a slant: with the slide on (the player) it goes on along the wall with
// the run's share along it, as it already does at shallow angles; with it off (the bots, who meet the
// walls they climb squarely) it stops at the wall; and a corner stops it either way.

#include "LocomotionScene.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>

using namespace LocomotionScene;

namespace
{

struct SlantCase
{
    float DegreesToTheWall; // 90 is head-on
    bool Slide;
    float ExpectedSpeed; // metres a second along the wall
};

class WallSlideTest : public ::testing::TestWithParam<SlantCase>, public Fixture
{
protected:
    // The horizontal speed over the second second of running along +z, the wall already met.
    float RunInto(bool slide)
    {
        Character character = Spawn({0.0f, 0.0f, 0.0f}, [slide](CharacterLocomotion& locomotion) {
            GameMotor(locomotion);
            locomotion.SetWallSlide(slide);
        });
        character.Handler->SetInput(0.0f, 1.0f);
        Steps(Runtime(), 75);
        const glm::vec3 from = character.Position();
        Steps(Runtime(), 50);
        const glm::vec3 moved = character.Position() - from;
        return glm::length(glm::vec2(moved.x, moved.z));
    }
};

TEST_P(WallSlideTest, ARunAtASlantSlidesAlongTheWallOnlyWithTheSlideOn)
{
    const SlantCase& slant = GetParam();
    Floor();
    // A wall 3 m ahead, turned so that its face meets the run at the case's angle.
    Box({0.0f, 1.5f, 3.0f}, {40.0f, 3.0f, 1.0f}, Engine::Math::Euler(0.0f, slant.DegreesToTheWall - 90.0f, 0.0f));
    EXPECT_NEAR(RunInto(slant.Slide), slant.ExpectedSpeed, 0.15f);
}

// The run is 5 m/s: sliding keeps 5 cos(angle), as the shallow angles always did.
INSTANTIATE_TEST_SUITE_P(Slants, WallSlideTest,
                         ::testing::Values(SlantCase{45.0f, false, 3.54f}, SlantCase{45.0f, true, 3.54f},
                                           SlantCase{60.0f, true, 2.5f}, SlantCase{75.0f, true, 1.29f},
                                           SlantCase{75.0f, false, 0.15f}, SlantCase{90.0f, true, 0.0f}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.DegreesToTheWall)) +
                                    (info.param.Slide ? "DegreesSliding" : "DegreesStopping");
                         });

class WallCornerTest : public ::testing::Test, public Fixture
{
};

TEST_F(WallCornerTest, ASlideIntoACornerStops)
{
    Floor();
    Box({0.0f, 1.5f, 3.0f}, {40.0f, 3.0f, 1.0f}, Engine::Math::Euler(0.0f, -20.0f, 0.0f));
    // The side wall the slide runs into, across its way.
    Box({2.5f, 1.5f, 0.0f}, {1.0f, 3.0f, 20.0f});
    Character character = Spawn({0.0f, 0.0f, 0.0f}, [](CharacterLocomotion& locomotion) {
        GameMotor(locomotion);
        locomotion.SetWallSlide(true);
    });
    character.Handler->SetInput(0.0f, 1.0f);
    Steps(Runtime(), 100);
    const glm::vec3 from = character.Position();
    Steps(Runtime(), 25);
    EXPECT_LT(glm::length(character.Position() - from), 0.1f);
    EXPECT_LT(character.Position().x, 2.0f - 0.4f + 0.05f) << "not pushed into the side wall";
}

} // namespace
