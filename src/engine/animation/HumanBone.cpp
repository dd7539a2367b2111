/*
 * Converts between human bones and their names through one table, by index one way and by an
 * exact, case-sensitive search the other.
 */
#include "engine/animation/HumanBone.h"

#include <array>

namespace Engine
{
namespace
{
// Must keep the enum's order, since the position is the bone: index 5 is LeftUpperArm in both.
constexpr std::array<std::string_view, HumanBoneCount> Names{
    "Hips",          "Spine",         "Chest",        "Neck",          "Head",         "LeftUpperArm",
    "LeftLowerArm",  "LeftHand",      "RightUpperArm", "RightLowerArm", "RightHand",    "LeftUpperLeg",
    "LeftLowerLeg",  "LeftFoot",      "RightUpperLeg", "RightLowerLeg", "RightFoot",
};
} // namespace

std::string_view HumanBoneName(HumanBone bone)
{
    // Count or a value cast from outside the enum gives an empty name.
    const int index = BoneIndex(bone);
    return index >= 0 && index < HumanBoneCount ? Names[index] : std::string_view{};
}

std::optional<HumanBone> HumanBoneFromName(std::string_view name)
{
    for (int i = 0; i < HumanBoneCount; ++i)
    {
        if (Names[i] == name)
        {
            return static_cast<HumanBone>(i);
        }
    }
    return std::nullopt;
}

} // namespace Engine
