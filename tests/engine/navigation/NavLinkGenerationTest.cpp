// Links generated along the mesh's edges: drop-downs from ledges, jumps across gaps, and none where
// the gap is too wide, the ledge too high or a walk already joins the two sides.

#include "NavTestLevel.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace NavTestLevel;

namespace
{

std::string Describe(const NavMesh& mesh)
{
    std::string text;
    for (const NavLink& link : mesh.Links())
    {
        text += std::to_string(static_cast<int>(link.Kind)) + ": (" + std::to_string(link.Start.x) + ", " +
                std::to_string(link.Start.y) + ", " + std::to_string(link.Start.z) + ") -> (" +
                std::to_string(link.End.x) + ", " + std::to_string(link.End.y) + ", " +
                std::to_string(link.End.z) + ")\n";
    }
    return text;
}

} // namespace

TEST(NavLinkGeneration, ALedgeOneMetreAboveAFloorGetsDropDownsOnly)
{
    NavMeshSource source;
    AddFloor(source, -6.0f, 0.0f, -3.0f, 3.0f, 1.0f); // upper
    AddFloor(source, 0.0f, 6.0f, -3.0f, 3.0f, 0.0f);  // lower, beside it
    auto mesh = Build(source);
    ASSERT_TRUE(mesh);
    EXPECT_GE(CountLinks(*mesh, NavLinkKind::DropDown), 3) << Describe(*mesh);
    EXPECT_EQ(CountLinks(*mesh, NavLinkKind::JumpAcross), 0) << Describe(*mesh);
    for (const NavLink& link : mesh->Links())
    {
        EXPECT_TRUE(link.Generated);
        EXPECT_EQ(link.Area, NavMesh::WalkableArea);
        EXPECT_NEAR(link.Start.y, 1.0f, 0.2f);
        EXPECT_NEAR(link.End.y, 0.0f, 0.2f);
        EXPECT_LT(link.Start.x, 0.0f);
        EXPECT_GT(link.End.x, 0.0f);
        EXPECT_LT(link.End.x - link.Start.x, 2.0f);
    }
    // Thinned out: about one link per 1.5 m of the 6 m edge, not one per sample.
    EXPECT_LE(CountLinks(*mesh, NavLinkKind::DropDown), 5) << Describe(*mesh);
    EXPECT_TRUE(mesh->HasPath({-3.0f, 1.0f, 0.0f}, {3.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(mesh->HasPath({3.0f, 0.0f, 0.0f}, {-3.0f, 1.0f, 0.0f}));
}

TEST(NavLinkGeneration, GapsAndLedges)
{
    struct Case
    {
        const char* Name;
        float Gap;
        float RightTop;
        int JumpsRight; // from the left floor to the right one
        int JumpsLeft;
        float WallHeight = 0.0f; // a thin wall standing in the gap
    };
    const Case cases[] = {
        {"2 m gap, same height", 2.0f, 0.0f, 1, 1},
        {"4 m gap", 4.0f, 0.0f, 0, 0},
        {"1 m gap, far side 0.6 m up", 1.0f, 0.6f, 1, 1},
        {"1 m gap, far side 1.5 m up", 1.0f, 1.5f, 0, 1},
        {"1 m gap with a wall in it", 1.0f, 0.0f, 0, 0, 3.0f},
        {"1 m gap with a kerb in it", 1.0f, 0.0f, 1, 1, 0.3f},
    };
    // The default agent and the bots' thin one (the mesh keeps less margin from rims).
    for (float radius : {0.4f, 0.15f})
        for (const Case& c : cases)
        {
            NavMeshBuildSettings settings;
            settings.AgentRadius = radius;
            NavMeshSource source = Gap(c.Gap, c.RightTop);
            if (c.WallHeight > 0.0f)
            {
                AddBlock(source, {-0.1f, -2.0f, -3.0f}, {0.1f, c.WallHeight, 3.0f});
            }
            auto mesh = Build(source, settings);
            ASSERT_TRUE(mesh) << c.Name;
            int right = 0;
            int left = 0;
            for (const NavLink& link : mesh->Links())
            {
                if (link.Kind != NavLinkKind::JumpAcross)
                {
                    continue;
                }
                EXPECT_EQ(link.Area, NavMesh::JumpArea) << c.Name;
                right += link.End.x > link.Start.x ? 1 : 0;
                left += link.End.x < link.Start.x ? 1 : 0;
            }
            EXPECT_EQ(right > 0 ? 1 : 0, c.JumpsRight) << c.Name << ", radius " << radius << "\n"
                                                       << Describe(*mesh);
            EXPECT_EQ(left > 0 ? 1 : 0, c.JumpsLeft) << c.Name << ", radius " << radius << "\n"
                                                     << Describe(*mesh);
        }
}

TEST(NavLinkGeneration, NoJumpWhereAShortWalkJoinsTheSides)
{
    // A U: two 11 m arms 2 m apart, joined at their far end by a bridge.
    NavMeshSource source;
    AddFloor(source, -6.0f, -1.0f, -8.0f, 3.0f, 0.0f);
    AddFloor(source, 1.0f, 6.0f, -8.0f, 3.0f, 0.0f);
    AddFloor(source, -1.0f, 1.0f, 1.0f, 3.0f, 0.0f);
    auto mesh = Build(source);
    ASSERT_TRUE(mesh);
    // Far from the bridge walking round is more than 3x the jump; near it, it is not.
    EXPECT_GT(CountLinks(*mesh, NavLinkKind::JumpAcross), 0) << Describe(*mesh);
    for (const NavLink& link : mesh->Links())
    {
        EXPECT_LT(link.Start.z, -2.0f) << Describe(*mesh);
    }
}

TEST(NavLinkGeneration, NoLinksWhenSwitchedOff)
{
    NavMeshBuildSettings settings;
    settings.GenerateLinks = false;
    auto mesh = Build(Gap(2.0f), settings);
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(mesh->Links().empty());
}
