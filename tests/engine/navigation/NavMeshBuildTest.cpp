// Building navigation meshes from tiny levels: polygons and errors, areas, sampling and paths.

#include "NavTestLevel.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace NavTestLevel;

TEST(NavMeshBuild, AFloorYieldsPolygons)
{
    NavMeshSource source;
    AddFloor(source, -5.0f, 5.0f, -5.0f, 5.0f, 0.0f);
    auto mesh = Build(source);
    ASSERT_TRUE(mesh);
    EXPECT_GT(mesh->PolygonCount(), 0u);
    // A single flat floor has no other side to jump to and nothing below to drop onto, so no link
    // may be generated.
    EXPECT_TRUE(mesh->Links().empty());
}

TEST(NavMeshBuild, GeometryWithoutAWalkableSurfaceYieldsNoMesh)
{
    NavMeshSource empty;
    NavMeshSource wall;
    // Two triangles form an upright 4 by 4 m square in the plane z = 0, far too steep to walk on.
    wall.AddTriangle({0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 0.0f});
    wall.AddTriangle({0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 0.0f}, {0.0f, 4.0f, 0.0f});
    NavMeshSource ceiling; // faces down only: Recast walks on upward faces
    // The corner order decides the facing: the edges (8, 0, 0) and (8, 0, 8) from the first corner
    // have the cross product (0, -64, 0), which points down. Swapping two corners would make this
    // a floor.
    ceiling.AddTriangle({-4.0f, 2.0f, -4.0f}, {4.0f, 2.0f, -4.0f}, {4.0f, 2.0f, 4.0f});
    ceiling.AddTriangle({-4.0f, 2.0f, -4.0f}, {4.0f, 2.0f, 4.0f}, {-4.0f, 2.0f, 4.0f});
    for (const NavMeshSource* source : {&empty, &wall, &ceiling})
    {
        // A fresh string for each source, so a message from one failed build cannot satisfy the
        // check for the next.
        std::string error;
        EXPECT_FALSE(NavMesh::Build(*source, NavMeshBuildSettings{}, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(NavMeshBuild, AreasAreNamedBuiltInsFirstThenTheSourcesInOrderOfUse)
{
    NavMeshSource source;
    AddFloor(source, -5.0f, 5.0f, -5.0f, 5.0f, 0.0f);
    source.Links.push_back({{-2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, NavLinkKind::Manual, "Climb", false});
    // With no area name of its own, a jump link falls into the built-in Jump area.
    source.Links.push_back({{-2.0f, 0.0f, 1.0f}, {2.0f, 0.0f, 1.0f}, NavLinkKind::JumpAcross, "", false});
    source.Links.push_back({{-2.0f, 0.0f, 2.0f}, {2.0f, 0.0f, 2.0f}, NavLinkKind::Manual, "Ladder", true});
    source.Links.push_back({{-2.0f, 0.0f, 3.0f}, {2.0f, 0.0f, 3.0f}, NavLinkKind::Manual, "Climb", false});
    auto mesh = Build(source);
    ASSERT_TRUE(mesh);
    // An area's number is its place in this list. The built-ins take 0 to 2, so Climb becomes 3
    // and Ladder 4, and the second Climb link reuses 3 instead of adding a name.
    const std::vector<std::string> expected = {"Walkable", "Not Walkable", "Jump", "Climb", "Ladder"};
    EXPECT_EQ(mesh->AreaNames(), expected);
    EXPECT_EQ(mesh->GetAreaFromName("Jump"), NavMesh::JumpArea);
    EXPECT_EQ(mesh->GetAreaFromName("Ladder"), 4);
    // An unknown name gives -1, which is no valid area.
    EXPECT_EQ(mesh->GetAreaFromName("Swim"), -1);
    // The floor alone generates no links, so the list holds just the four given ones, in the order
    // they were added.
    ASSERT_EQ(mesh->Links().size(), 4u);
    EXPECT_EQ(mesh->Links()[0].Area, 3);
    EXPECT_EQ(mesh->Links()[1].Area, NavMesh::JumpArea);
    EXPECT_EQ(mesh->Links()[1].Kind, NavLinkKind::JumpAcross);
    EXPECT_TRUE(mesh->Links()[2].Bidirectional);
    EXPECT_EQ(mesh->Links()[3].Area, 3);
    for (size_t i = 0; i < mesh->Links().size(); ++i)
    {
        EXPECT_FALSE(mesh->Links()[i].Generated);
        EXPECT_TRUE(mesh->IsLinkActive(i));
    }
}

TEST(NavMeshSample, FindsTheFloorWithinTheDistanceOnly)
{
    NavMeshSource source;
    AddFloor(source, -5.0f, 5.0f, -5.0f, 5.0f, 0.0f);
    auto mesh = Build(source);
    ASSERT_TRUE(mesh);
    struct Case
    {
        glm::vec3 Position;
        float Distance;
        bool Found;
    };
    // The floor ends at x = 5 and its mesh a little earlier. From x = 7 the nearest point is thus
    // just over 2 m away: out of reach with 1 m, within reach with 3 m.
    const Case cases[] = {
        {{0.0f, 0.5f, 0.0f}, 1.0f, true},                                      // above the floor
        {{0.0f, 3.0f, 0.0f}, 1.0f, false},                                     // too high
        {{7.0f, 0.0f, 0.0f}, 1.0f, false},                                     // beside the floor, too far
        {{5.0f, 0.0f, 0.0f}, 1.0f, true},                                      // just past its eroded edge
        {{7.0f, 0.0f, 0.0f}, 3.0f, true},  {{0.0f, 0.0f, 0.0f}, -1.0f, false}, // nonsense distance
    };
    for (const Case& c : cases)
    {
        // A starting value far from the level, so a success that forgot to fill in the hit would
        // fail the distance check below.
        glm::vec3 hit(99.0f);
        EXPECT_EQ(mesh->SamplePosition(c.Position, c.Distance, hit), c.Found)
            << c.Position.x << " " << c.Position.y;
        if (c.Found)
        {
            EXPECT_LE(glm::distance(hit, c.Position), c.Distance);
            EXPECT_NEAR(hit.y, 0.0f, 0.2f);
        }
    }
    glm::vec3 hit;
    // The same point and distance as the next line, but the floor's polygons are walkable area, so
    // a search limited to the jump area finds nothing.
    EXPECT_FALSE(mesh->SamplePosition({0.0f, 0.0f, 0.0f}, 1.0f, hit, NavMesh::JumpArea));
    EXPECT_TRUE(mesh->SamplePosition({0.0f, 0.0f, 0.0f}, 1.0f, hit, NavMesh::WalkableArea));
}

TEST(NavMeshPath, CrossesAGapOnlyOverAJumpLink)
{
    auto jumpable = Build(Gap(2.0f));
    auto tooWide = Build(Gap(4.0f));
    ASSERT_TRUE(jumpable && tooWide);
    const glm::vec3 from(-5.0f, 0.0f, 0.0f);
    EXPECT_TRUE(jumpable->HasPath(from, {5.0f, 0.0f, 0.0f}));
    // The jump's length counts too: from x = -5 to x = 5 is 10 m, gap included.
    EXPECT_NEAR(jumpable->PathLength(from, {5.0f, 0.0f, 0.0f}), 10.0f, 1.0f);
    EXPECT_FALSE(tooWide->HasPath(from, {6.0f, 0.0f, 0.0f}));
    // A negative length means there is no path, so callers must check the sign before comparing
    // lengths.
    EXPECT_LT(tooWide->PathLength(from, {6.0f, 0.0f, 0.0f}), 0.0f);
    // On one side the path is a straight walk.
    EXPECT_NEAR(tooWide->PathLength(from, {-3.0f, 0.0f, 2.0f}), std::hypot(2.0f, 2.0f), 0.05f);
}

TEST(NavMeshPath, ATurnedOffLinkIsNotPlannedOver)
{
    auto mesh = Build(Gap(2.0f));
    ASSERT_TRUE(mesh);
    for (size_t i = 0; i < mesh->Links().size(); ++i)
    {
        mesh->SetLinkActive(i, false);
        EXPECT_FALSE(mesh->IsLinkActive(i));
    }
    EXPECT_FALSE(mesh->HasPath({-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}));
    // One link is enough to join the sides again, but the test does not assume which way link 0
    // leads, so a path in either direction will do.
    mesh->SetLinkActive(0, true);
    EXPECT_TRUE(mesh->HasPath({-5.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}) ||
                mesh->HasPath({5.0f, 0.0f, 0.0f}, {-5.0f, 0.0f, 0.0f}));
}
