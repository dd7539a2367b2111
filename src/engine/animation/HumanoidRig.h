#pragma once
// Builds the shared humanoid skeleton as scene objects: a 1.8 m character standing on its parent's
// origin, hips at 0.95 m, arms hanging. Character and skin templates call it while they build.

#include "engine/animation/Avatar.h"
#include "engine/animation/HumanBone.h"

#include <glm/vec3.hpp>

namespace Engine
{

class Transform;

class HumanoidRig
{
public:
    // Creates the bone objects under parent, named by the avatar; returns the hips.
    static Transform& Build(Transform& parent, const Avatar& avatar = Avatar::Humanoid());

    // The bone a bone hangs from; Hips answers Hips (it hangs from the rig's parent).
    static HumanBone ParentOf(HumanBone bone);
    // The bone's rest position relative to its parent bone (the hips: relative to the rig's parent).
    static glm::vec3 RestOffset(HumanBone bone);
};

} // namespace Engine
