#pragma once
// What one animator state plays at a moment: the blend weights of its clips for the current
// parameters, its effective length, its pose and how far its root has travelled.

#include "engine/animation/AnimationPose.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorValue.h"

#include <array>
#include <glm/vec3.hpp>
#include <span>

namespace Engine
{

class AnimatorStateMotion
{
public:
    // Works out the clip weights (summing to 1) for state under values.
    AnimatorStateMotion(const AnimatorState& state, std::span<const AnimatorValue> values);

    // Seconds one normalized unit of the state lasts (the weighted clip lengths); 0 without clips.
    float Length() const;
    void Sample(float normalizedTime, AnimationPose& pose) const;
    // Root travel between two normalized times, in the animated object's frame.
    glm::vec3 RootDelta(float fromTime, float toTime) const;

    // Gradient-band weights of points for a sample point p; out must be as long as points.
    static void CartesianWeights(std::span<const glm::vec2> points, glm::vec2 p, std::span<float> out);
    // Weights of sorted thresholds for a value t: the two neighbours share, outside the ends one wins.
    static void LinearWeights(std::span<const float> thresholds, float t, std::span<float> out);

private:
    const AnimationClip* ClipAt(int motion) const;

    const AnimatorState& m_State;
    int m_Count = 0;
    std::array<float, AnimatorController::MaxBlendMotions> m_Weights{};
};

} // namespace Engine
