#include "controller/Character/Skins/SkinRagdollBuilder.h"

#include "engine/animation/HumanBone.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "kitbase/Utils/LayerManager.h"

#include <array>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

using Engine::HumanBone;

namespace
{
enum class Shape
{
    Box,
    Capsule,
    Sphere,
};

// One ragdoll bone. Directions are in the bone's frame at rest (y up, z forward, x to the right of
// the character's left): the twist axis runs along the bone, the swing axis is the way it bends,
// the cone centre is where the bone points halfway through its range.
struct Part
{
    HumanBone Bone;
    // The bone whose body this one hangs from, and the bone whose rest offset is its length.
    HumanBone ParentBody;
    HumanBone LengthTo;
    float MassShare;
    Shape Kind;
    // Capsule and sphere radius, or the box's width and depth; scaled by the build's scale.
    float Radius;
    float Depth;
    // The collider spans from Start to End of the length along the bone (fractions; past 1 is
    // past the next bone, to cover a hand or foot riding on it).
    float Start;
    float End;
    glm::vec3 Twist;
    glm::vec3 Swing;
    glm::vec3 ConeCentre;
    // Degrees: toward the swing axis, across it, and about the bone; nothing across: a hinge.
    float SwingLimit;
    float CrossLimit;
    float TwistLimit;
};

constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 Down{0.0f, -1.0f, 0.0f};
constexpr glm::vec3 Forward{0.0f, 0.0f, 1.0f};
constexpr glm::vec3 Back{0.0f, 0.0f, -1.0f};
constexpr glm::vec3 Side{1.0f, 0.0f, 0.0f};

glm::vec3 Tilt(const glm::vec3& from, const glm::vec3& toward, float degrees)
{
    const float r = degrees * Engine::Math::Deg2Rad;
    return glm::normalize(from * std::cos(r) + toward * std::sin(r));
}

// An arm of one side (outward: -1 the left, 1 the right): the upper arm and the lower arm.
std::array<Part, 2> Arm(HumanBone upper, HumanBone lower, HumanBone hand, float outward)
{
    return {{
        // Shoulders: wide cones centred a little forward and out from hanging.
        {upper, HumanBone::Spine, lower, 0.04f, Shape::Capsule, 0.05f, 0.0f, 0.08f, 0.95f, Down, Forward,
         Tilt(Tilt(Down, Forward, 30.0f), outward * Side, 25.0f), 70.0f, 60.0f, 40.0f},
        // Elbows bend the hand forward only: a flat cone from straight to well bent.
        {lower, upper, hand, 0.035f, Shape::Capsule, 0.04f, 0.0f, 0.0f, 1.2f, Down, Forward,
         Tilt(Down, Forward, 69.0f), 70.0f, 0.0f, 0.0f},
    }};
}

// A leg of one side (outward as for the arm): the thigh and the shin.
std::array<Part, 2> Leg(HumanBone upper, HumanBone lower, HumanBone foot, float outward)
{
    return {{
        // Hips: the leg swings well forward, a little back and out.
        {upper, HumanBone::Hips, lower, 0.10f, Shape::Capsule, 0.07f, 0.0f, 0.2f, 0.98f, Down, Forward,
         Tilt(Tilt(Down, Forward, 40.0f), outward * Side, 10.0f), 60.0f, 25.0f, 20.0f},
        // Knees bend the foot backward only.
        {lower, upper, foot, 0.06f, Shape::Capsule, 0.055f, 0.0f, 0.04f, 1.1f, Down, Back,
         Tilt(Down, Back, 64.0f), 65.0f, 0.0f, 0.0f},
    }};
}

// Mass shares roughly as a person's: trunk half, head a twelfth, legs a third, arms the rest.
// The shapes keep a gap between bodies that are not joined, in the rest pose, so nothing starts
// inside anything: the lower arms clear the hips, the thighs start well below the hips box.
std::array<Part, 11> Parts()
{
    const std::array<Part, 2> leftArm =
        Arm(HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand, -1.0f);
    const std::array<Part, 2> rightArm =
        Arm(HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand, 1.0f);
    const std::array<Part, 2> leftLeg =
        Leg(HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot, -1.0f);
    const std::array<Part, 2> rightLeg =
        Leg(HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot, 1.0f);
    return {{
        {HumanBone::Hips, HumanBone::Hips, HumanBone::Spine, 0.14f, Shape::Box, 0.26f, 0.18f, -0.9f, 1.0f, Up,
         Forward, Up, 0, 0, 0},
        // The trunk: spine and chest as one body, up to the neck.
        {HumanBone::Spine, HumanBone::Hips, HumanBone::Neck, 0.30f, Shape::Box, 0.28f, 0.18f, 0.05f, 1.0f, Up,
         Forward, Tilt(Up, Forward, 8.0f), 25.0f, 15.0f, 20.0f},
        {HumanBone::Head, HumanBone::Spine, HumanBone::Head, 0.07f, Shape::Sphere, 0.11f, 0.0f, 0.0f, 0.0f,
         Up, Forward, Tilt(Up, Forward, 5.0f), 30.0f, 25.0f, 35.0f},
        leftArm[0],
        leftArm[1],
        rightArm[0],
        rightArm[1],
        leftLeg[0],
        leftLeg[1],
        rightLeg[0],
        rightLeg[1],
    }};
}

Engine::Transform* FindBone(Engine::Transform& root, HumanBone bone)
{
    return root.FindDeep(Engine::HumanBoneName(bone));
}

// The rest length of a bone: the offset of LengthTo from it, summed along the chain.
float BoneLength(Engine::Transform& root, const Part& part)
{
    Engine::Transform* bone = FindBone(root, part.Bone);
    Engine::Transform* end = FindBone(root, part.LengthTo);
    if (!bone || !end || end == bone)
    {
        return 0.0f;
    }
    return glm::length(bone->InverseTransformPoint(end->Position()));
}

// How far a bone sits to the side of the skin's middle, at rest.
float SideOffset(Engine::Transform& root, HumanBone left, HumanBone right)
{
    Engine::Transform* bone = FindBone(root, left);
    bone = bone ? bone : FindBone(root, right);
    return bone ? std::abs(root.InverseTransformPoint(bone->Position()).x) : 0.0f;
}

// The part with its width narrowed where this skin's proportions would have bodies that are not
// joined start inside each other: the trunk and hips clear the hanging forearms, the legs each other.
// shoulder and hip: the skin's SideOffset of its upper arms and upper legs.
Part Fitted(Part part, float shoulder, float hip, float scale)
{
    constexpr float Gap = 0.01f;
    const float forearm = 0.04f * scale;
    float size = part.Radius * scale;
    switch (part.Bone)
    {
    case HumanBone::Spine:
    case HumanBone::Hips:
        if (shoulder > 0.0f)
        {
            size = std::max(std::min(size, 2.0f * (shoulder - forearm - Gap)), 0.08f);
        }
        break;
    case HumanBone::LeftUpperLeg:
    case HumanBone::RightUpperLeg:
    case HumanBone::LeftLowerLeg:
    case HumanBone::RightLowerLeg:
        if (hip > 0.0f)
        {
            size = std::max(std::min(size, hip - Gap), 0.02f);
        }
        break;
    default:
        break;
    }
    part.Radius = size / scale;
    return part;
}

Engine::RigidBody* BodyAbove(Engine::Transform& bone, Engine::Transform& root)
{
    for (Engine::Transform* t = bone.Parent(); t && t != root.Parent(); t = t->Parent())
    {
        if (auto* body = t->Owner().GetComponent<Engine::RigidBody>())
        {
            return body;
        }
    }
    return nullptr;
}

// Returns the shape's centre in the bone's frame, where the body's mass goes.
glm::vec3 AddCollider(Engine::Transform& bone, const Part& part, float length, float scale)
{
    Engine::SceneObject& holder = Engine::SceneObject::Create(SkinRagdollBuilder::ColliderObjectName, bone);
    holder.SetLayer(Kitbase::LayerManager::CharacterLayer);
    const float along = (part.Start + part.End) * 0.5f * length;
    const float span = (part.End - part.Start) * length;
    // The bone's direction in its own frame: the twist axis.
    const glm::vec3 centre = part.Twist * along;
    glm::vec3 massCentre = centre;
    Engine::Collider* collider = nullptr;
    switch (part.Kind)
    {
    case Shape::Box:
        collider = &holder.AddComponent<Engine::BoxCollider>(
            glm::vec3(part.Radius * scale, std::max(span, 0.05f), part.Depth * scale), centre);
        break;
    case Shape::Sphere:
        massCentre = part.Twist * (part.Radius * scale * 0.9f);
        collider = &holder.AddComponent<Engine::SphereCollider>(part.Radius * scale, massCentre);
        break;
    case Shape::Capsule:
        collider = &holder.AddComponent<Engine::CapsuleCollider>(part.Radius * scale,
                                                                 std::max(span, 2.0f * part.Radius * scale), centre, 1);
        break;
    }
    collider->SetEnabled(false);
    return massCentre;
}

void AddJoint(Engine::Transform& bone, Engine::RigidBody& parent, const Part& part)
{
    Engine::ConeTwistJoint& joint = bone.Owner().AddComponent<Engine::ConeTwistJoint>();
    joint.SetConnectedBody(&parent);
    joint.SetAnchor(glm::vec3(0.0f));
    joint.SetAxis(part.Twist);
    joint.SetSwingAxis(part.Swing);
    // The parent's frame holds the cone centre: the turn from the bone's rest direction onto the
    // centre, seen from the parent as the bones stand now (at rest).
    const glm::quat toCentre = glm::rotation(part.Twist, part.ConeCentre);
    const glm::quat rest = glm::inverse(parent.GetTransform().Rotation()) * bone.Rotation();
    joint.SetConnectedFrame(parent.GetTransform().InverseTransformPoint(bone.Position()), rest * (toCentre * part.Twist),
                            rest * (toCentre * part.Swing));
    joint.SetLimits(part.SwingLimit, part.CrossLimit, part.TwistLimit);
    // Knees and elbows: one plane only.
    joint.SetHinge(part.CrossLimit <= 0.0f);
}
} // namespace

void SkinRagdollBuilder::Build(Engine::Transform& skinRoot, float scale)
{
    scale = scale > 0.0f && std::isfinite(scale) ? scale : 1.0f;
    // The skin's proportions, the same for every part.
    const float shoulder = SideOffset(skinRoot, HumanBone::LeftUpperArm, HumanBone::RightUpperArm);
    const float hip = SideOffset(skinRoot, HumanBone::LeftUpperLeg, HumanBone::RightUpperLeg);
    for (const Part& table : Parts())
    {
        const Part part = Fitted(table, shoulder, hip, scale);
        Engine::Transform* bone = FindBone(skinRoot, part.Bone);
        if (!bone || bone->Owner().GetComponent<Engine::RigidBody>())
        {
            continue;
        }
        Engine::RigidBody& body = bone->Owner().AddComponent<Engine::RigidBody>();
        body.SetMass(TotalMass * part.MassShare);
        body.SetKinematic(true);
        body.SetUseGravity(false);
        // Enough damping that a heap of limbs settles; the small tremble of limbs resting against
        // their joint limits and each other counts as rest, so the heap falls asleep.
        body.SetDrag(0.1f);
        body.SetAngularDrag(0.85f);
        body.SetSleepThresholds(0.8f, 2.5f);
        // A forearm flung at speed would otherwise pass through a thin wall in one step.
        body.SetContinuousCollisionRadius(part.Radius * scale * 0.8f);
        float length = BoneLength(skinRoot, part);
        if (part.Bone == HumanBone::Hips)
        {
            // The hips box reaches from the thighs' tops to the spine.
            length = std::max(length, 0.1f);
        }
        body.SetCentreOfMass(AddCollider(*bone, part, length, scale));
        if (part.Bone != HumanBone::Hips)
        {
            Engine::RigidBody* parent = BodyAbove(*bone, skinRoot);
            if (parent)
            {
                AddJoint(*bone, *parent, part);
            }
        }
    }
}
