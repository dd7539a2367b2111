/*
 * The constructor turns the state's blend settings and the current parameter values into one
 * weight per clip, and Length, Sample and RootDelta then all use those same weights. LinearWeights
 * serves blends on one parameter and CartesianWeights those on two; both work on plain spans and
 * keep no state. The weights are a snapshot, so a new object is needed when parameters change. The
 * state is held by reference and must outlive the object.
 */
#include "engine/animation/AnimatorStateMotion.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Engine
{

AnimatorStateMotion::AnimatorStateMotion(const AnimatorState& state, std::span<const AnimatorValue> values)
    : m_State(state)
{
    if (state.Blend == AnimatorBlendType::None || state.Motions.empty())
    {
        // Without a clip the count is 0, so the length and root travel are zero and Sample leaves
        // the pose untouched.
        m_Count = state.Clip ? 1 : 0;
        m_Weights[0] = 1.0f;
        return;
    }
    // The weights live in a fixed array, so motions beyond MaxBlendMotions are ignored.
    m_Count = std::min<int>(static_cast<int>(state.Motions.size()), AnimatorController::MaxBlendMotions);
    // An unset or out-of-range parameter index reads as 0.
    auto read = [&](int parameter) {
        return parameter >= 0 && parameter < static_cast<int>(values.size()) ? values[parameter].Float : 0.0f;
    };
    std::span<float> weights(m_Weights.data(), m_Count);
    if (state.Blend == AnimatorBlendType::Simple1D)
    {
        std::array<float, AnimatorController::MaxBlendMotions> thresholds{};
        for (int i = 0; i < m_Count; ++i)
        {
            thresholds[i] = state.Motions[i].Threshold;
        }
        LinearWeights(std::span<const float>(thresholds.data(), m_Count), read(state.BlendX), weights);
    }
    else
    {
        std::array<glm::vec2, AnimatorController::MaxBlendMotions> points{};
        for (int i = 0; i < m_Count; ++i)
        {
            points[i] = state.Motions[i].Position;
        }
        CartesianWeights(std::span<const glm::vec2>(points.data(), m_Count),
                         glm::vec2(read(state.BlendX), read(state.BlendY)), weights);
    }
}

// The test must match the one in the constructor, or motion 0 of a single-clip state would index
// an empty list. The result can be null, which callers check.
const AnimationClip* AnimatorStateMotion::ClipAt(int motion) const
{
    return m_State.Blend == AnimatorBlendType::None || m_State.Motions.empty() ? m_State.Clip
                                                                               : m_State.Motions[motion].Clip;
}

// Clips of 1 s and 2 s weighted 0.25 and 0.75 give 1.75 s.
float AnimatorStateMotion::Length() const
{
    float length = 0.0f;
    for (int i = 0; i < m_Count; ++i)
    {
        if (const AnimationClip* clip = ClipAt(i))
        {
            length += m_Weights[i] * clip->Length();
        }
    }
    return length;
}

void AnimatorStateMotion::Sample(float normalizedTime, AnimationPose& pose) const
{
    float total = 0.0f;
    for (int i = 0; i < m_Count; ++i)
    {
        const AnimationClip* clip = ClipAt(i);
        if (!clip || m_Weights[i] <= 0.0f)
        {
            continue;
        }
        if (total <= 0.0f)
        {
            clip->Sample(normalizedTime, pose);
        }
        else
        {
            AnimationPose other;
            clip->Sample(normalizedTime, other);
            // Dividing by the running total makes pairwise blends add up to the intended weights.
            // For 0.5, 0.3 and 0.2 the factors are 0.3 / 0.8 = 0.375 and then 0.2, which leaves
            // the first clip its 0.5.
            pose.BlendTowards(other, m_Weights[i] / (total + m_Weights[i]));
        }
        total += m_Weights[i];
    }
}

glm::vec3 AnimatorStateMotion::RootDelta(float fromTime, float toTime) const
{
    glm::vec3 delta(0.0f);
    for (int i = 0; i < m_Count; ++i)
    {
        const AnimationClip* clip = ClipAt(i);
        // A clip without root motion adds nothing but keeps its share, so a clip that travels 2
        // units at weight 0.5 moves the root by 1.
        if (clip && m_Weights[i] > 0.0f && clip->HasRootMotion())
        {
            delta += m_Weights[i] * (clip->RootPosition(toTime) - clip->RootPosition(fromTime));
        }
    }
    return delta;
}

void AnimatorStateMotion::LinearWeights(std::span<const float> thresholds, float t, std::span<float> out)
{
    std::fill(out.begin(), out.end(), 0.0f);
    const size_t n = thresholds.size();
    if (n == 0)
    {
        return;
    }
    // The ends are found by scanning, so the thresholds may come in any order. Among equal ones
    // the first is kept.
    size_t low = 0;
    size_t high = 0;
    for (size_t i = 0; i < n; ++i)
    {
        if (thresholds[i] < thresholds[low])
            low = i;
        if (thresholds[i] > thresholds[high])
            high = i;
    }
    if (t <= thresholds[low])
    {
        out[low] = 1.0f;
        return;
    }
    if (t >= thresholds[high])
    {
        out[high] = 1.0f;
        return;
    }
    // The nearest thresholds below and above t.
    size_t below = low;
    size_t above = high;
    // Past the early returns t lies strictly between the ends, so low and high are valid starting
    // points and the two picks always differ. For thresholds 0, 2 and 6 with t = 3, they are 2 and
    // 6, weighted 0.75 and 0.25.
    for (size_t i = 0; i < n; ++i)
    {
        if (thresholds[i] <= t && thresholds[i] >= thresholds[below])
            below = i;
        if (thresholds[i] > t && thresholds[i] <= thresholds[above])
            above = i;
    }
    const float span = thresholds[above] - thresholds[below];
    const float f = span > 0.0f ? (t - thresholds[below]) / span : 0.0f;
    out[below] += 1.0f - f;
    out[above] += f;
}

void AnimatorStateMotion::CartesianWeights(std::span<const glm::vec2> points, glm::vec2 p, std::span<float> out)
{
    const size_t n = points.size();
    float total = 0.0f;
    for (size_t i = 0; i < n; ++i)
    {
        float weight = 1.0f;
        const glm::vec2 toP = p - points[i];
        for (size_t j = 0; j < n; ++j)
        {
            if (j == i)
            {
                continue;
            }
            const glm::vec2 edge = points[j] - points[i];
            const float lengthSq = glm::dot(edge, edge);
            // Two motions at the same point have no direction between them, and dividing by the
            // zero length would spoil the weight.
            if (lengthSq <= 0.0f)
            {
                continue;
            }
            // The weight falls from 1 at point i to 0 level with point j, and the most restrictive
            // neighbour decides. For points (0,0) and (1,0), p = (0.25,0) gives 0.75 and 0.25.
            weight = std::min(weight, 1.0f - glm::dot(toP, edge) / lengthSq);
        }
        out[i] = std::max(weight, 0.0f);
        total += out[i];
    }
    if (total <= 0.0f)
    {
        // Outside every band: the nearest point plays alone.
        size_t nearest = 0;
        for (size_t i = 1; i < n; ++i)
        {
            if (glm::length(p - points[i]) < glm::length(p - points[nearest]))
                nearest = i;
        }
        std::fill(out.begin(), out.end(), 0.0f);
        // An empty list also ends up here with a total of 0, and then there is nothing to write.
        if (n > 0)
            out[nearest] = 1.0f;
        return;
    }
    // Raw weights need not sum to 1: points (0,0), (1,0) and (0,1) with p = (0.5,0.5) get 0.5
    // each, which becomes a third each.
    for (size_t i = 0; i < n; ++i)
    {
        out[i] /= total;
    }
}

} // namespace Engine
