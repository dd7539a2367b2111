// Navigation sources from colliders: every solid, enabled collider on an active object of the
// masked layers gives its faces, wound so that Recast sees floors as floors.

#include "NavTestLevel.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{

// Handing the object back lets a caller chain the collider straight onto it, or keep it to change
// its scale, layer or active state.
SceneObject& Place(Transform& parent, const char* name, const glm::vec3& position)
{
    SceneObject& object = SceneObject::Create(name, parent);
    object.GetTransform().SetPosition(position);
    return object;
}

} // namespace

TEST(NavMeshSource, CollidersGiveWalkableTopsAndTheSkippedOnesNothing)
{
    Runtime runtime;
    SceneObject& root = SceneObject::Create("map");
    Transform& map = root.GetTransform();
    // The centre at y -0.5 with a height of 1 puts the top at -0.5 + 0.5 = 0, the height probed
    // below.
    Place(map, "box", {0.0f, -0.5f, 0.0f}).AddComponent<BoxCollider>(glm::vec3(8.0f, 1.0f, 8.0f));
    SceneObject& mirrored = Place(map, "mirrored", {20.0f, -0.5f, 0.0f});
    // A negative scale on one axis mirrors the box, which turns its triangles inside out unless
    // their winding is flipped back. The box is symmetric, so its top still covers x 16 to 24.
    mirrored.GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    mirrored.AddComponent<BoxCollider>(glm::vec3(8.0f, 1.0f, 8.0f));
    // A quad given clockwise seen from above: its normal points down, yet it is a floor.
    const std::vector<glm::vec3> quad = {
        {-4.0f, 0.0f, -4.0f}, {4.0f, 0.0f, -4.0f}, {4.0f, 0.0f, 4.0f}, {-4.0f, 0.0f, 4.0f}};
    Place(map, "mesh", {40.0f, 3.0f, 0.0f})
        .AddComponent<MeshCollider>(quad, std::vector<uint32_t>{0, 2, 1, 0, 3, 2});
    // The last argument lays the capsule on its side, so its highest line is at its radius, y 2;
    // standing up it would reach 5, half its height.
    Place(map, "capsule", {0.0f, 0.0f, -20.0f})
        .AddComponent<CapsuleCollider>(2.0f, 10.0f, glm::vec3(0.0f), 0);
    Place(map, "sphere", {0.0f, 0.0f, 20.0f}).AddComponent<SphereCollider>(3.0f);

    // From here on come the colliders to be left out. They repeat the first box exactly, so the
    // one thing that sets each apart is the reason for skipping it. Neighbours along x are 20
    // apart and the boxes 8 wide, which leaves 12 between them, far more than the 0.5 of the
    // probe.
    Place(map, "trigger", {60.0f, -0.5f, 0.0f})
        .AddComponent<BoxCollider>(glm::vec3(8.0f, 1.0f, 8.0f))
        .SetTrigger(true);
    Place(map, "disabled", {80.0f, -0.5f, 0.0f})
        .AddComponent<BoxCollider>(glm::vec3(8.0f, 1.0f, 8.0f))
        .SetEnabled(false);
    SceneObject& inactive = Place(map, "inactive", {100.0f, -0.5f, 0.0f});
    inactive.AddComponent<BoxCollider>(glm::vec3(8.0f, 1.0f, 8.0f));
    inactive.SetActive(false);
    SceneObject& masked = Place(map, "masked", {120.0f, -0.5f, 0.0f});
    masked.SetLayer(5);
    masked.AddComponent<BoxCollider>(glm::vec3(8.0f, 1.0f, 8.0f));

    NavMeshSource source;
    // The mask has each bit set but bit 5, the layer given to the masked box.
    source.AddColliders(root, ~(1u << 5));
    auto mesh = NavTestLevel::Build(source);
    ASSERT_TRUE(mesh);
    struct Case
    {
        const char* Name;
        glm::vec3 Top;
        bool Walkable;
    };
    // Each point is the highest point of its shape, where even the round ones are level: the
    // sphere of radius 3 about y 0 is probed at y 3.
    const Case cases[] = {
        {"box", {0.0f, 0.0f, 0.0f}, true},        {"mirrored box", {20.0f, 0.0f, 0.0f}, true},
        {"mesh", {40.0f, 3.0f, 0.0f}, true},      {"capsule", {0.0f, 2.0f, -20.0f}, true},
        {"sphere", {0.0f, 3.0f, 20.0f}, true},    {"trigger", {60.0f, 0.0f, 0.0f}, false},
        {"disabled", {80.0f, 0.0f, 0.0f}, false}, {"inactive", {100.0f, 0.0f, 0.0f}, false},
        {"masked", {120.0f, 0.0f, 0.0f}, false},
    };
    for (const Case& c : cases)
    {
        glm::vec3 hit;
        // An EXPECT keeps the loop going, so one run names every shape that disagrees.
        EXPECT_EQ(mesh->SamplePosition(c.Top, 0.5f, hit), c.Walkable) << c.Name;
    }
}
