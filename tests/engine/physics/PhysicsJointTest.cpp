// Cone-twist joints hold ragdoll bones together at their anchor within the swing limit.

#include "PhysicsTestScene.h"
#include "engine/physics/ConeTwistJoint.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace PhysicsTestScene;

namespace
{

TEST(PhysicsJoints, AHangingBoneStaysAtItsAnchorAndInsideTheCone)
{
    Runtime runtime;
    SceneObject& upper = SceneObject::Create("upper");
    upper.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    upper.AddComponent<SphereCollider>(0.2f);
    auto& anchorBody = upper.AddComponent<RigidBody>();
    anchorBody.SetKinematic(true);

    // The lower bone hangs 1 m to the side, jointed at the upper bone's centre: it swings down
    // until the 30 degree cone about its x axis (pointing back at the anchor) stops it.
    SceneObject& lower = SceneObject::Create("lower");
    lower.GetTransform().SetPosition({1.0f, 5.0f, 0.0f});
    lower.AddComponent<SphereCollider>(0.2f);
    lower.AddComponent<RigidBody>();
    auto& joint = lower.AddComponent<ConeTwistJoint>();
    joint.SetConnectedBody(&anchorBody);
    joint.SetAnchor({-1.0f, 0.0f, 0.0f});
    joint.SetAxis({-1.0f, 0.0f, 0.0f});
    joint.SetLimits(30.0f, 30.0f, 10.0f);
    for (int i = 0; i < 150; ++i)
    {
        runtime.RunFrame(1.0 / 50.0);
    }
    EXPECT_TRUE(joint.IsConnected());
    glm::vec3 p = lower.GetTransform().Position();
    EXPECT_NEAR(glm::length(p - glm::vec3(0.0f, 5.0f, 0.0f)), 1.0f, 0.05f);
    // Fell, but no further than the cone allows (sin 30 = 0.5 below the anchor, with some give).
    EXPECT_LT(p.y, 4.9f);
    EXPECT_GT(p.y, 5.0f - 0.5f - 0.1f);

    // Without the connected body the joint lets go and the bone falls freely.
    runtime.DestroyImmediate(upper);
    for (int i = 0; i < 25; ++i)
    {
        runtime.RunFrame(1.0 / 50.0);
    }
    EXPECT_FALSE(joint.IsConnected());
    EXPECT_LT(lower.GetTransform().Position().y, 3.5f);
}

} // namespace
