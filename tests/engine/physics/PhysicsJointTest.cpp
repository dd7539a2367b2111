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

TEST(PhysicsJoints, BetweenTwoKinematicBodiesAJointWaitsForOneToMoveFreelyAndHoldsItWhereTheOtherIsThen)
{
    Runtime runtime;
    SceneObject& upper = SceneObject::Create("upper");
    upper.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    auto& anchorBody = upper.AddComponent<RigidBody>();
    anchorBody.SetKinematic(true);
    SceneObject& lower = SceneObject::Create("lower");
    lower.GetTransform().SetPosition({1.0f, 5.0f, 0.0f});
    lower.AddComponent<SphereCollider>(0.2f);
    auto& lowerBody = lower.AddComponent<RigidBody>();
    lowerBody.SetKinematic(true);
    auto& joint = lower.AddComponent<ConeTwistJoint>();
    joint.SetConnectedBody(&anchorBody);
    joint.SetAnchor({-1.0f, 0.0f, 0.0f});
    joint.SetAxis({-1.0f, 0.0f, 0.0f});
    joint.SetLimits(30.0f, 30.0f, 10.0f);
    for (int i = 0; i < 10; ++i)
    {
        runtime.RunFrame(1.0 / 50.0);
    }
    EXPECT_FALSE(joint.IsConnected());

    // Both carried up 3 m by their transforms while they wait; then the lower one is let go.
    upper.GetTransform().SetPosition({0.0f, 8.0f, 0.0f});
    lower.GetTransform().SetPosition({1.0f, 8.0f, 0.0f});
    runtime.RunFrame(1.0 / 50.0);
    lowerBody.SetKinematic(false);
    for (int i = 0; i < 100; ++i)
    {
        runtime.RunFrame(1.0 / 50.0);
    }
    EXPECT_TRUE(joint.IsConnected());
    const glm::vec3 p = lower.GetTransform().Position();
    EXPECT_NEAR(glm::length(p - glm::vec3(0.0f, 8.0f, 0.0f)), 1.0f, 0.05f);
    EXPECT_LT(p.y, 7.9f);

    // Kinematic again: the joint lets go.
    lowerBody.SetKinematic(true);
    runtime.RunFrame(1.0 / 50.0);
    EXPECT_FALSE(joint.IsConnected());
}

} // namespace

namespace
{

// A 1 m limb hanging under a fixed anchor, its joint's swing axis forward (+z), pushed over by
// gravity pointing along gravityDir; returns how far (degrees) the bone's axis swung from straight down.
float SwingUnder(const glm::vec3& gravityDir, bool centreForward)
{
    Runtime runtime;
    PhysicsWorld::Get().SetGravity(gravityDir * 9.81f);
    SceneObject& upper = SceneObject::Create("upper");
    upper.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    auto& anchorBody = upper.AddComponent<RigidBody>();
    anchorBody.SetKinematic(true);
    SceneObject& lower = SceneObject::Create("lower");
    // Like a limb: the object at the joint, the mass half a metre down the bone, amid its shape.
    lower.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    lower.AddComponent<CapsuleCollider>(0.1f, 1.0f, glm::vec3(0.0f, -0.5f, 0.0f));
    lower.AddComponent<RigidBody>().SetCentreOfMass({0.0f, -0.5f, 0.0f});
    auto& joint = lower.AddComponent<ConeTwistJoint>();
    joint.SetConnectedBody(&anchorBody);
    joint.SetAxis({0.0f, -1.0f, 0.0f});
    joint.SetSwingAxis({0.0f, 0.0f, 1.0f});
    if (centreForward)
    {
        // The cone's centre 40 degrees forward of hanging: hanging straight is at its back edge.
        const float r = glm::radians(40.0f);
        joint.SetConnectedFrame(glm::vec3(0.0f), {0.0f, -std::cos(r), std::sin(r)}, {0.0f, std::sin(r), std::cos(r)});
        joint.SetLimits(40.0f, 5.0f, 5.0f);
    }
    else
    {
        joint.SetLimits(60.0f, 10.0f, 5.0f);
    }
    for (int i = 0; i < 150; ++i)
    {
        runtime.RunFrame(1.0 / 50.0);
    }
    // The object stays at the joint; the bone's axis is what swings.
    EXPECT_NEAR(glm::length(lower.GetTransform().Position() - glm::vec3(0.0f, 5.0f, 0.0f)), 0.0f, 0.05f);
    const glm::vec3 bone = lower.GetTransform().TransformDirection({0.0f, -1.0f, 0.0f});
    return glm::degrees(std::acos(std::clamp(-bone.y, -1.0f, 1.0f)));
}

TEST(PhysicsJoints, ABoneWeighingAtItsMiddleSwingsTowardTheSwingAxisWithinTheConeTheConnectedFrameCentres)
{
    struct Case
    {
        glm::vec3 Gravity;
        bool CentreForward;
        float MinDegrees;
        float MaxDegrees;
    };
    const glm::vec3 sideways = glm::normalize(glm::vec3(1.0f, -0.2f, 0.0f));
    const glm::vec3 forwards = glm::normalize(glm::vec3(0.0f, -0.2f, 1.0f));
    const glm::vec3 backwards = glm::normalize(glm::vec3(0.0f, -0.2f, -1.0f));
    const Case cases[] = {
        {forwards, false, 50.0f, 66.0f}, // toward the swing axis: the wide limit
        {sideways, false, 5.0f, 16.0f},  // across it: the narrow one
        {forwards, true, 70.0f, 86.0f},  // a cone centred forward reaches twice its limit forward
        {backwards, true, 0.0f, 6.0f},   // and not past hanging straight backward
    };
    for (const Case& c : cases)
    {
        const float swung = SwingUnder(c.Gravity, c.CentreForward);
        EXPECT_GE(swung, c.MinDegrees) << c.Gravity.x << " " << c.Gravity.z << " " << c.CentreForward;
        EXPECT_LE(swung, c.MaxDegrees) << c.Gravity.x << " " << c.Gravity.z << " " << c.CentreForward;
    }
}

} // namespace
