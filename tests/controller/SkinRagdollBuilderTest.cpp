// The ragdoll a skin's bones are given: in any of the skins' proportions, no body starts inside one
// it is not jointed to, and the whole weighs about a character.

#include "controller/Character/Skins/SkinRagdollBuilder.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

using Engine::HumanBone;

// Builds a humanoid skeleton in several proportions, gives it a ragdoll and checks its bodies, its
// total mass and the overlap of its colliders. Each row of proportions moves the upper legs and
// upper arms before the builder runs, and Scale goes to the builder itself. The colliders are then
// switched on and every pair whose bodies are not jointed is tested for penetration.
struct Proportions
{
    const char* Name;
    float HipWidth;      // factor on the legs' offsets to the side
    float ShoulderWidth; // factor on the arms' offsets to the side
    float Scale;
};

bool Joined(const Engine::RigidBody& a, const Engine::RigidBody& b)
{
    // A joint sits on one of its two bodies and points to the other, so both directions have to be
    // looked at.
    const auto* ja = a.GetComponent<Engine::ConeTwistJoint>();
    const auto* jb = b.GetComponent<Engine::ConeTwistJoint>();
    return (ja && ja->ConnectedBody() == &b) || (jb && jb->ConnectedBody() == &a);
}

TEST(SkinRagdollBuilder, NoBodyStartsInsideOneItIsNotJointedToWhateverTheProportions)
{
    const Proportions table[] = {
        {"plain", 1.0f, 1.0f, 1.0f},
        {"narrow hips", 0.6f, 1.0f, 1.0f},
        {"narrow shoulders", 1.0f, 0.8f, 1.0f},
        {"chunky limbs", 1.0f, 1.0f, 1.4f},
    };
    for (const Proportions& p : table)
    {
        // A new runtime for each row keeps the bodies of one skeleton out of the physics world of
        // the next.
        Engine::Runtime runtime;
        Engine::SceneObject& root = Engine::SceneObject::Create("Skin");
        Engine::HumanoidRig::Build(root.GetTransform());
        for (HumanBone bone : {HumanBone::LeftUpperLeg, HumanBone::RightUpperLeg, HumanBone::LeftUpperArm,
                               HumanBone::RightUpperArm})
        {
            Engine::Transform& t = *root.GetTransform().FindDeep(Engine::HumanBoneName(bone));
            glm::vec3 offset = t.LocalPosition();
            const bool leg = bone == HumanBone::LeftUpperLeg || bone == HumanBone::RightUpperLeg;
            // Only x is scaled and its sign stays, so left and right move evenly towards the
            // middle: with hips at 0.6, an offset of 0.1 becomes 0.06 and -0.1 becomes -0.06.
            offset.x *= leg ? p.HipWidth : p.ShoulderWidth;
            t.SetLocalPosition(offset);
        }
        SkinRagdollBuilder::Build(root.GetTransform(), p.Scale);

        std::vector<Engine::RigidBody*> bodies;
        std::vector<Engine::Collider*> colliders;
        root.GetComponentsInChildren(bodies, true);
        root.GetComponentsInChildren(colliders, true);
        ASSERT_EQ(bodies.size(), 11u) << p.Name;
        float mass = 0.0f;
        for (const Engine::RigidBody* body : bodies)
        {
            mass += body->Mass();
            EXPECT_TRUE(body->IsKinematic());
            EXPECT_FALSE(body->UseGravity());
        }
        EXPECT_NEAR(mass, SkinRagdollBuilder::TotalMass, 3.0f) << p.Name;
        for (Engine::Collider* collider : colliders)
        {
            // The builder leaves the colliders off, so each is checked and then switched on for
            // the overlap test below.
            EXPECT_FALSE(collider->Enabled()) << "off at rest";
            collider->SetEnabled(true);
        }
        // The bodies are kinematic, so this frame neither drops them nor pushes them apart.
        runtime.RunFrame(1.0 / 50.0);
        for (size_t i = 0; i < colliders.size(); ++i)
        {
            // Starting at i + 1 takes each pair once and leaves out a collider against itself; 11
            // colliders would make 55 pairs.
            for (size_t j = i + 1; j < colliders.size(); ++j)
            {
                Engine::Collider& a = *colliders[i];
                Engine::Collider& b = *colliders[j];
                if (Joined(*a.AttachedRigidBody(), *b.AttachedRigidBody()))
                {
                    continue;
                }
                glm::vec3 direction;
                float distance = 0.0f;
                EXPECT_FALSE(Engine::PhysicsWorld::Get().ComputePenetration(
                    a, a.GetTransform().Position(), a.GetTransform().Rotation(), b, b.GetTransform().Position(),
                    b.GetTransform().Rotation(), direction, distance))
                    << p.Name << ": " << a.AttachedRigidBody()->Owner().Name() << " in "
                    << b.AttachedRigidBody()->Owner().Name() << " by " << distance;
            }
        }
    }
}

} // namespace
