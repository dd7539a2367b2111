#pragma once
// One sampled pose of the humanoid bones: a local rotation per bone, relative to the bone's rest
// rotation, and which bones the sampled motion animates. Lives on the stack while an animator evaluates.

#include "engine/animation/HumanBone.h"

#include <array>
#include <bitset>
#include <glm/gtc/quaternion.hpp>

namespace Engine
{

struct AnimationPose
{
    std::array<glm::quat, HumanBoneCount> Rotations;
    std::bitset<HumanBoneCount> Animated;

    AnimationPose() { Rotations.fill(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }

    // Moves every bone a fraction t of the way to other (bones other leaves alone count as rest).
    void BlendTowards(const AnimationPose& other, float t)
    {
        for (int i = 0; i < HumanBoneCount; ++i)
        {
            Rotations[i] = glm::slerp(Rotations[i], other.Rotations[i], t);
        }
        Animated |= other.Animated;
    }

    // A layer on top: only the bones other animates move, by weight.
    void Override(const AnimationPose& other, float weight)
    {
        for (int i = 0; i < HumanBoneCount; ++i)
        {
            if (other.Animated[i])
            {
                Rotations[i] = glm::slerp(Rotations[i], other.Rotations[i], weight);
            }
        }
        Animated |= other.Animated;
    }
};

} // namespace Engine
