// Queries see every change made by code since the last step, however long the scene has kept still
// before it: a moved, scaled or re-parented transform at or above a collider, a new layer, size or
// centre, a collider switched off and on, a body added above it, teleported and removed again, a
// collider coming back on a body moved while it had none (by its own transform, its parent's or
// code); and
// queries between steps of a still scene allocate nothing.

#include "AllocationCounter.h"
#include "PhysicsTestScene.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

using namespace Engine;
using namespace PhysicsTestScene;

namespace
{

// A wall at x 5..6 under a holder at the origin, and a spare object 10 m up.
struct WallScene
{
    // The wall's place is local to the holder, so what happens to the holder carries over to the
    // wall. The face the ray meets is at 5.5 - 0.5 = 5.
    WallScene()
    {
        holder = &SceneObject::Create("holder");
        SceneObject& object = SceneObject::Create("wall", holder->GetTransform());
        object.GetTransform().SetLocalPosition({5.5f, 0.0f, 0.0f});
        wall = &object.AddComponent<BoxCollider>(glm::vec3(1.0f, 4.0f, 4.0f));
        spare = &SceneObject::Create("spare");
        spare->GetTransform().SetPosition({0.0f, 10.0f, 0.0f});
        // Long past the point where nothing in the scene has moved for a while.
        for (int i = 0; i < 120; ++i)
        {
            // 120 frames of 1/50 s make 2.4 s of stillness, so a change afterwards must wake up
            // whatever was skipped for a scene at rest.
            runtime.RunFrame(1.0 / 50.0);
        }
    }

    // Where a ray along +x from the origin (masked by mask) meets the wall's face, if it does.
    std::optional<float> Face(uint32_t mask = Physics::AllLayers) const
    {
        // The wall has the only collider in the scene unless a test adds more, so an empty result
        // means that the wall is off the ray, switched off or masked out.
        RaycastHit hit;
        if (!Physics::Raycast({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 50.0f, hit, mask,
                              QueryTriggers::Ignore))
        {
            return std::nullopt;
        }
        return hit.Point.x;
    }

    Runtime runtime;
    SceneObject* holder = nullptr;
    SceneObject* spare = nullptr;
    BoxCollider* wall = nullptr;
};

// Change runs once on a scene at rest. Face is then the expected x of the hit, or empty for none,
// and Mask applies to the queries after the change but not to the one before it.
struct SyncCase
{
    const char* Name;
    std::function<void(WallScene&)> Change;
    std::optional<float> Face;
    uint32_t Mask = Physics::AllLayers;
};

class PhysicsSyncTest : public ::testing::TestWithParam<SyncCase>
{
};

TEST_P(PhysicsSyncTest, AQueryRightAfterAChangeSeesIt)
{
    WallScene scene;
    // This query also makes physics settle on the old place, so a stale answer after the change
    // would show as 5.
    ASSERT_EQ(scene.Face(), std::optional<float>(5.0f));
    GetParam().Change(scene);
    const std::optional<float> face = scene.Face(GetParam().Mask);
    // Presence is compared first, as an ASSERT, so that the expected value is only read when there
    // is one.
    ASSERT_EQ(face.has_value(), GetParam().Face.has_value());
    if (face)
    {
        EXPECT_NEAR(*face, *GetParam().Face, 0.02f);
    }
    // And the step after it agrees.
    scene.runtime.RunFrame(1.0 / 50.0);
    // After the step only hit or miss is compared, not the position.
    EXPECT_EQ(scene.Face(GetParam().Mask).has_value(), GetParam().Face.has_value());
}

// Kinematic, so gravity does not pull the holder down during the frames that some cases run. The
// wall below the holder then belongs to this body.
RigidBody& HoldingBody(WallScene& scene)
{
    auto& body = scene.holder->AddComponent<RigidBody>();
    body.SetKinematic(true);
    return body;
}

// Each expected face is worked out from the wall's centre 5.5 and half width 0.5. Doubling the
// holder's scale doubles both, 11 - 1 = 10. Turning the holder by 90 degrees about y swings the
// wall onto the z axis, where the ray along x misses it.
INSTANTIATE_TEST_SUITE_P(
    Changes, PhysicsSyncTest,
    ::testing::Values(
        SyncCase{"OwnTransformMoved",
                 [](WallScene& s) {
                     s.wall->GetTransform().SetPosition({3.5f, 0.0f, 0.0f});
                 },
                 3.0f},
        SyncCase{"ParentMoved",
                 [](WallScene& s) {
                     // The wall keeps its local place, so its face moves along with the holder: -1
                     // + 5 = 4.
                     s.holder->GetTransform().SetPosition({-1.0f, 0.0f, 0.0f});
                 },
                 4.0f},
        SyncCase{"ParentScaled",
                 [](WallScene& s) { s.holder->GetTransform().SetLocalScale(glm::vec3(2.0f)); }, 10.0f},
        SyncCase{"ParentTurnedAway",
                 [](WallScene& s) { s.holder->GetTransform().SetRotation(Math::Euler(0.0f, 90.0f, 0.0f)); },
                 std::nullopt},
        SyncCase{"ReParented",
                 [](WallScene& s)
                 {
                     s.spare->GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
                     // Passing false keeps the local position, so the wall lands at 2 + 5.5 and
                     // its face at 7. Had the world position been kept, the face would still be at
                     // 5 and the case would prove nothing.
                     s.wall->GetTransform().SetParent(&s.spare->GetTransform(), false);
                 },
                 7.0f},
        SyncCase{"LayerMaskedOut", [](WallScene& s) { s.wall->Owner().SetLayer(5); }, std::nullopt,
                 ~(1u << 5)},
        SyncCase{"LayerStillSeen", [](WallScene& s) { s.wall->Owner().SetLayer(5); }, 5.0f, 1u << 5},
        SyncCase{"Resized",
                 [](WallScene& s) {
                     // The box grows about its centre, so the face comes forward to 5.5 - 1.5 = 4.
                     s.wall->SetSize({3.0f, 4.0f, 4.0f});
                 },
                 4.0f},
        SyncCase{"ReCentred",
                 [](WallScene& s) {
                     // The centre is an offset within the object, which itself stays put: 5.5 - 1
                     // - 0.5 = 4.
                     s.wall->SetCentre({-1.0f, 0.0f, 0.0f});
                 },
                 4.0f},
        SyncCase{"SwitchedOff", [](WallScene& s) { s.wall->SetEnabled(false); }, std::nullopt},
        SyncCase{"SwitchedOffAndOn",
                 [](WallScene& s)
                 {
                     s.wall->SetEnabled(false);
                     // The query in between makes physics take in the switched-off state, so the
                     // second switch is a real return and not two changes cancelling out.
                     ASSERT_FALSE(s.Face());
                     s.wall->SetEnabled(true);
                 },
                 5.0f},
        SyncCase{"ObjectDeactivated", [](WallScene& s) { s.holder->SetActive(false); }, std::nullopt},
        SyncCase{"BodyAddedAboveAndTeleported",
                 [](WallScene& s)
                 {
                     RigidBody& body = HoldingBody(s);
                     // Before any step, a query must already join the wall to the new body without
                     // shifting it.
                     ASSERT_EQ(s.Face(), std::optional<float>(5.0f));
                     EXPECT_EQ(s.wall->AttachedRigidBody(), &body);
                     // Teleporting the body carries the wall with it: -2 + 5 = 3.
                     body.SetPosition({-2.0f, 0.0f, 0.0f});
                 },
                 3.0f},
        SyncCase{"BodyAboveMovedByItsTransform",
                 [](WallScene& s)
                 {
                     HoldingBody(s);
                     s.runtime.RunFrame(1.0 / 50.0);
                     // Moved through the transform and not through the body, after a step has
                     // settled the body at the origin.
                     s.holder->GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
                 },
                 6.0f},
        SyncCase{"ColliderBackOnABodyMovedWithoutOne",
                 [](WallScene& s)
                 {
                     s.wall->SetEnabled(false);
                     HoldingBody(s);
                     s.runtime.RunFrame(1.0 / 50.0);
                     s.holder->GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
                     ASSERT_FALSE(s.Face());
                     // The body moved while it had no enabled collider to update. On its return
                     // the wall must go by the body's present place, 1 + 5 = 6, and not by the one
                     // from the last step.
                     s.wall->SetEnabled(true);
                 },
                 6.0f},
        SyncCase{"ColliderBackOnABodyCarriedByItsParent",
                 [](WallScene& s)
                 {
                     s.wall->SetEnabled(false);
                     // Here the body sits on the wall object itself, so the holder moves it only
                     // as its parent.
                     s.wall->Owner().AddComponent<RigidBody>().SetKinematic(true);
                     s.runtime.RunFrame(1.0 / 50.0);
                     s.holder->GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
                     // A whole step passes with the body carried along and still without a
                     // collider, so the move is no longer new when the wall comes back.
                     s.runtime.RunFrame(1.0 / 50.0);
                     s.wall->SetEnabled(true);
                 },
                 6.0f},
        SyncCase{"ColliderBackOnABodyPlacedByCode",
                 [](WallScene& s)
                 {
                     s.wall->SetEnabled(false);
                     RigidBody& body = HoldingBody(s);
                     s.runtime.RunFrame(1.0 / 50.0);
                     body.SetPosition({1.0f, 0.0f, 0.0f});
                     // The body must report its new position at once, before the step that
                     // follows.
                     EXPECT_EQ(body.Position(), glm::vec3(1.0f, 0.0f, 0.0f));
                     s.runtime.RunFrame(1.0 / 50.0);
                     s.wall->SetEnabled(true);
                 },
                 6.0f},
        SyncCase{"BodyAboveRemoved",
                 [](WallScene& s)
                 {
                     RigidBody& body = HoldingBody(s);
                     s.runtime.RunFrame(1.0 / 50.0);
                     // Once the body is disabled, the wall has to follow the holder's transform
                     // again as a collider without a body.
                     body.SetEnabled(false);
                     s.holder->GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
                 },
                 6.0f}),
    [](const ::testing::TestParamInfo<SyncCase>& info) { return std::string(info.param.Name); });

TEST(PhysicsSync, QueriesBetweenStepsOfAStillSceneAllocateNothing)
{
    WallScene scene;
    for (int i = 0; i < 6; ++i)
    {
        // The bodies give the queries more to keep track of. At z -3 they stand clear of the ray,
        // and without gravity they stay where they are.
        CapsuleBody("walker", {static_cast<float>(i), 0.0f, -3.0f}).SetUseGravity(false);
    }
    // Takes in the new bodies before counting starts, so their setup is not charged to the
    // queries.
    scene.runtime.RunFrame(1.0 / 50.0);
    AllocationCounter::Scope scope;
    for (int i = 0; i < 100; ++i)
    {
        EXPECT_EQ(scene.Face(), std::optional<float>(5.0f));
    }
    // The count covers the comparisons in the loop too, which allocate nothing as long as they
    // pass.
    EXPECT_EQ(scope.Allocations(), 0u);
}

} // namespace
