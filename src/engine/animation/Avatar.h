#pragma once
// Maps each human bone to the name of the transform that plays it in a skin's hierarchy. An animator
// binds its bones by these names below its own object; skins share one layout (Avatar::Humanoid).

#include "engine/animation/HumanBone.h"
#include "engine/resources/Asset.h"

#include <array>
#include <string>
#include <string_view>

namespace Engine
{

class Avatar : public Asset
{
public:
    // Every bone named after itself ("Hips" -> "Hips").
    Avatar();

    // The shared layout the humanoid rig builds; lives for the whole run.
    static const Avatar& Humanoid();

    // A transform name ("Hips") or a path below the animator's object ("Root/Hips"); empty = unmapped.
    const std::string& BoneName(HumanBone bone) const { return m_Names[BoneIndex(bone)]; }
    void SetBoneName(HumanBone bone, std::string name) { m_Names[BoneIndex(bone)] = std::move(name); }

    // Every bone except the optional chest and neck has a name.
    bool IsHuman() const;

private:
    std::array<std::string, HumanBoneCount> m_Names;
};

} // namespace Engine
