// Finding the wall a bot is about to climb, so it squares up before it jumps: a full wall, and a
// ledge that juts out over the block below it, whose face only shows just under its top.

#include "controller/AI/WallProbe.h"
#include "controller/abilities/AbilityScene.h"

#include <gtest/gtest.h>

namespace
{

struct WallCase
{
    const char* Name;
    // The wall's box: centre and size; the character stands at the origin looking along +z.
    glm::vec3 Centre;
    glm::vec3 Size;
    // Where the link to climb ends, from the feet.
    glm::vec3 ToEnd;
    bool Found;
};

class WallProbeTest : public AbilityScene::Fixture, public ::testing::WithParamInterface<WallCase>
{
};

TEST_P(WallProbeTest, FindsTheFaceToSquareUpTo)
{
    const WallCase& wall = GetParam();
    AbilityScene::Box(wall.Centre, wall.Size);
    Runtime().RunFrame(0.02);
    glm::vec3 into(0.0f);
    EXPECT_EQ(Controller::AI::WallProbe::FindWall({0.0f, 0.0f, 0.0f}, wall.ToEnd, ~0u, into), wall.Found)
        << wall.Name;
    if (wall.Found)
    {
        EXPECT_NEAR(into.z, 1.0f, 1e-3f) << wall.Name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Walls, WallProbeTest,
    ::testing::Values(WallCase{"a full wall", {0.0f, 1.0f, 1.5f}, {4.0f, 2.0f, 1.0f}, {0.0f, 2.0f, 1.5f}, true},
                      WallCase{"a slab jutting out 2 m up", {0.0f, 1.8f, 2.0f}, {4.0f, 0.4f, 2.0f}, {0.0f, 2.0f, 1.5f}, true},
                      WallCase{"the same slab, the link going elsewhere", {0.0f, 1.8f, 2.0f}, {4.0f, 0.4f, 2.0f},
                               {0.0f, 0.0f, 1.5f}, false},
                      WallCase{"a low kerb", {0.0f, 0.15f, 1.5f}, {4.0f, 0.3f, 1.0f}, {0.0f, 0.3f, 1.5f}, false}),
    [](const ::testing::TestParamInfo<WallCase>& info) { return std::to_string(info.index); });

} // namespace
