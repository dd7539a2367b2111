#include "engine/animation/HumanoidRig.h"

#include "engine/scene/SceneObject.h"

#include <array>

namespace Engine
{
namespace
{
struct BoneLayout
{
    HumanBone Parent;
    glm::vec3 Offset;
};

// In bone order; every parent comes before its children. Left is -x.
constexpr std::array<BoneLayout, HumanBoneCount> Layout{{
    {HumanBone::Hips, {0.0f, 0.95f, 0.0f}},            // Hips
    {HumanBone::Hips, {0.0f, 0.10f, 0.0f}},            // Spine
    {HumanBone::Spine, {0.0f, 0.20f, 0.0f}},           // Chest
    {HumanBone::Chest, {0.0f, 0.22f, 0.0f}},           // Neck
    {HumanBone::Neck, {0.0f, 0.10f, 0.0f}},            // Head (top of the head ~0.23 above)
    {HumanBone::Chest, {-0.19f, 0.17f, 0.0f}},         // LeftUpperArm
    {HumanBone::LeftUpperArm, {0.0f, -0.28f, 0.0f}},   // LeftLowerArm
    {HumanBone::LeftLowerArm, {0.0f, -0.26f, 0.0f}},   // LeftHand
    {HumanBone::Chest, {0.19f, 0.17f, 0.0f}},          // RightUpperArm
    {HumanBone::RightUpperArm, {0.0f, -0.28f, 0.0f}},  // RightLowerArm
    {HumanBone::RightLowerArm, {0.0f, -0.26f, 0.0f}},  // RightHand
    {HumanBone::Hips, {-0.10f, -0.05f, 0.0f}},         // LeftUpperLeg
    {HumanBone::LeftUpperLeg, {0.0f, -0.42f, 0.0f}},   // LeftLowerLeg
    {HumanBone::LeftLowerLeg, {0.0f, -0.42f, 0.0f}},   // LeftFoot
    {HumanBone::Hips, {0.10f, -0.05f, 0.0f}},          // RightUpperLeg
    {HumanBone::RightUpperLeg, {0.0f, -0.42f, 0.0f}},  // RightLowerLeg
    {HumanBone::RightLowerLeg, {0.0f, -0.42f, 0.0f}},  // RightFoot
}};
} // namespace

Transform& HumanoidRig::Build(Transform& parent, const Avatar& avatar)
{
    std::array<Transform*, HumanBoneCount> made{};
    for (int i = 0; i < HumanBoneCount; ++i)
    {
        const auto bone = static_cast<HumanBone>(i);
        Transform& under = i == 0 ? parent : *made[BoneIndex(Layout[i].Parent)];
        std::string name = avatar.BoneName(bone).empty() ? std::string(HumanBoneName(bone)) : avatar.BoneName(bone);
        // A mapped path ("Armature/Hips") names the bone by its last part.
        if (const size_t slash = name.rfind('/'); slash != std::string::npos)
        {
            name = name.substr(slash + 1);
        }
        SceneObject& object = SceneObject::Create(std::move(name), under);
        object.GetTransform().SetLocalPosition(Layout[i].Offset);
        made[i] = &object.GetTransform();
    }
    return *made[0];
}

HumanBone HumanoidRig::ParentOf(HumanBone bone)
{
    return Layout[BoneIndex(bone)].Parent;
}

glm::vec3 HumanoidRig::RestOffset(HumanBone bone)
{
    return Layout[BoneIndex(bone)].Offset;
}

} // namespace Engine
