#pragma once
// The named bones of a humanoid character. Every skin's skeleton uses this one layout, so clips,
// avatars and gameplay code (feet for footsteps, head for the look point) agree on bone identity.

#include <optional>
#include <string_view>

namespace Engine
{

enum class HumanBone
{
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    Count,
};

inline constexpr int HumanBoneCount = static_cast<int>(HumanBone::Count);

inline constexpr int BoneIndex(HumanBone bone) { return static_cast<int>(bone); }

// "Hips", "LeftUpperArm", ...
std::string_view HumanBoneName(HumanBone bone);
std::optional<HumanBone> HumanBoneFromName(std::string_view name);

} // namespace Engine
