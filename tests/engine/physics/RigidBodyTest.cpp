// Rigid bodies: the character's move-position against walls, kinematic pushing, direct pose reads,
// write-back to transforms, and a steady step that allocates nothing.

#include "AllocationCounter.h"
#include "PhysicsTestScene.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace PhysicsTestScene;

namespace
{

// Moves its body like the game's characters: velocity zeroed, then move-position by a displacement.
class Walker : public Component
{
public:
    glm::vec3 Step{0.0f};

protected:
    // The target is measured from where the body really is, not from the last target, so steps
    // blocked by a wall don't pile up into a larger and larger jump.
    void OnPhysicsStep() override
    {
        RigidBody& body = *GetComponent<RigidBody>();
        // Velocity left over from gravity or contacts would otherwise add to the displacement.
        body.SetVelocity(glm::vec3(0.0f));
        body.SetAngularVelocity(glm::vec3(0.0f));
        body.MovePosition(body.Position() + Step);
    }
};

TEST(RigidBodyMovePosition, ACapsuleWalkingIntoAWallStopsAtIt)
{
    Runtime runtime;
    Box("floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    Box("wall", {5.5f, 2.0f, 0.0f}, {1.0f, 4.0f, 10.0f}); // face at x 5
    RigidBody& body = CapsuleBody("walker", {0.0f, 0.0f, 0.0f});
    body.SetUseGravity(false);
    body.Owner().AddComponent<Walker>().Step = {0.1f, 0.0f, 0.0f};
    float furthest = 0.0f;
    // Unhindered, 150 steps of 0.1 would reach x 15, so the wall is met well before the loop ends.
    for (int i = 0; i < 150; ++i)
    {
        runtime.RunFrame(1.0 / 50.0);
        // Keeps the peak and not just the last position, so a brief push into the wall that is
        // corrected later still fails the test.
        furthest = std::max(furthest, body.GetTransform().Position().x);
    }
    // It got to the wall and was held there, within a little of the capsule's radius from the face.
    EXPECT_GT(body.GetTransform().Position().x, 4.3f);
    // With the face at x 5 and a radius of 0.5, the centre should stop near 4.5; the rest is
    // tolerance.
    EXPECT_LT(furthest, 4.5f + 0.12f);
    EXPECT_NEAR(body.GetTransform().Position().y, 0.0f, 0.05f);
}

TEST(RigidBodyMovePosition, AKinematicBodySweepsAndPushesADynamicOne)
{
    Runtime runtime;
    Box("floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    RigidBody& pusher = CapsuleBody("pusher", {0.0f, 0.0f, 0.0f});
    pusher.SetKinematic(true);
    RigidBody& crate = CapsuleBody("crate", {2.0f, 0.0f, 0.0f});
    // The capsules touch when their centres are 1 apart, so the pusher meets the crate at x 1,
    // after about 20 of the 60 moves, and pushes it from there on.
    for (int i = 0; i < 60; ++i)
    {
        pusher.MovePosition(pusher.Position() + glm::vec3(0.05f, 0.0f, 0.0f));
        runtime.RunFrame(1.0 / 50.0);
    }
    // 60 moves of 0.05 make 3.0: the crate must not slow the kinematic body down.
    EXPECT_NEAR(pusher.GetTransform().Position().x, 3.0f, 0.01f);
    EXPECT_GT(crate.GetTransform().Position().x, 3.0f);
}

TEST(RigidBodyPose, SetsAreReadAtOnceAndReachTheTransformAfterTheStep)
{
    Runtime runtime;
    RigidBody& body = CapsuleBody("body", {0.0f, 0.0f, 0.0f});
    body.SetUseGravity(false);
    runtime.RunFrame(1.0 / 50.0);
    body.SetPosition({3.0f, 4.0f, 5.0f});
    // No frame has run since the set, so this reads the body's own pose; the transform is checked
    // only after the next frame.
    EXPECT_EQ(body.Position(), glm::vec3(3.0f, 4.0f, 5.0f));
    runtime.RunFrame(1.0 / 50.0);
    EXPECT_NEAR(body.GetTransform().Position().x, 3.0f, 1e-4f);
    // A transform written by code moves the body before the next step and query.
    body.GetTransform().SetPosition({-2.0f, 0.0f, 0.0f});
    RaycastHit hit;
    // Cast before any frame runs. The body was last at x 3, z 5, where this ray would miss it, so
    // a hit proves that the query took in the new transform.
    ASSERT_TRUE(PhysicsWorld::Get().Raycast({-2.0f, 10.0f, 0.0f}, {0, -1, 0}, 20.0f, hit));
    EXPECT_EQ(hit.Body(), &body);
    runtime.RunFrame(1.0 / 50.0);
    EXPECT_NEAR(body.Position().x, -2.0f, 1e-4f);
}

TEST(RigidBodyColliders, AResizedCapsuleIsSeenByQueries)
{
    Runtime runtime;
    RigidBody& body = CapsuleBody("body", {0.0f, 0.0f, 0.0f});
    body.SetKinematic(true);
    auto& capsule = *body.GetComponent<CapsuleCollider>();
    RaycastHit hit;
    ASSERT_TRUE(PhysicsWorld::Get().Raycast({0.0f, 5.0f, 0.0f}, {0, -1, 0}, 20.0f, hit));
    EXPECT_NEAR(hit.Point.y, 2.0f, 0.01f);
    // Crouch: height - 0.4, centre - 0.2, the bottom stays.
    capsule.SetHeight(1.6f);
    // Half the new height, 1.6 / 2 = 0.8, so the capsule spans y 0 to 1.6. No frame runs between
    // the change and the raycast.
    capsule.SetCentre({0.0f, 0.8f, 0.0f});
    ASSERT_TRUE(PhysicsWorld::Get().Raycast({0.0f, 5.0f, 0.0f}, {0, -1, 0}, 20.0f, hit));
    EXPECT_NEAR(hit.Point.y, 1.6f, 0.01f);
    EXPECT_NEAR(capsule.Bounds().Min.y, 0.0f, 0.01f);
}

TEST(RigidBodySteadyState, StepsAndQueriesAllocateNothing)
{
    Runtime runtime;
    Box("floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    for (int i = 0; i < 6; ++i)
    {
        RigidBody& body = CapsuleBody("walker", {static_cast<float>(i) * 2.0f, 0.0f, 0.0f});
        body.Owner().AddComponent<Walker>().Step = {0.0f, 0.0f, 0.05f};
    }
    Collider* results[8];
    // Warm-up: buffers may grow during these frames, before the counting starts.
    for (int i = 0; i < 20; ++i)
    {
        runtime.RunFrame(1.0 / 50.0);
    }
    AllocationCounter::Scope scope;
    for (int i = 0; i < 20; ++i)
    {
        runtime.RunFrame(1.0 / 50.0);
        RaycastHit hit;
        // The query results go unchecked; the calls are here for what they might allocate. The
        // overlap query writes into the caller's fixed array of 8.
        PhysicsWorld::Get().Raycast({0.0f, 5.0f, 0.0f}, {0, -1, 0}, 20.0f, hit);
        PhysicsWorld::Get().SphereCast({0.0f, 1.0f, 0.0f}, 0.2f, {0, -1, 0}, 1.0f, hit);
        PhysicsWorld::Get().OverlapSphere({0.0f, 0.0f, 0.0f}, 3.0f, results, 8);
    }
    EXPECT_EQ(scope.Allocations(), 0u);
}

} // namespace
