/*
 * Stores rotation keys per bone and the root's movement, and evaluates them at a normalized time
 * in which 1 is one clip length. Keys are kept sorted as they are added, which the searches in
 * SampleTrack rely on. Sample turns normalized time into seconds and poses the bones that have
 * keys. RootPosition adds a constant velocity to an optional key curve and carries looping clips
 * on from cycle to cycle.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
template <class Key> void Insert(std::vector<Key>& keys, const Key& key)
{
    // Finds the first key that is not earlier than the new one. An equal time replaces that key;
    // otherwise inserting there keeps the track sorted and free of duplicate times.
    auto at = std::lower_bound(keys.begin(), keys.end(), key.Time,
                               [](const Key& k, float time) { return k.Time < time; });
    if (at != keys.end() && at->Time == key.Time)
    {
        *at = key;
    }
    else
    {
        keys.insert(at, key);
    }
}

// A non-empty track's value at seconds: the end keys' values outside the keys, else the two keys
// around it blended.
template <class Key, class Value, class Blend>
Value SampleTrack(const std::vector<Key>& keys, Value Key::*value, float seconds, Blend blend)
{
    // Callers rule out an empty track first, since front() needs at least one key.
    if (keys.size() == 1 || seconds <= keys.front().Time)
    {
        return keys.front().*value;
    }
    if (seconds >= keys.back().Time)
    {
        return keys.back().*value;
    }
    auto after = std::upper_bound(keys.begin(), keys.end(), seconds,
                                  [](float time, const Key& k) { return time < k.Time; });
    // With keys at 0, 1 and 3 and seconds at 2, next is 2, so the keys at 1 and 3 blend with
    // weight (2 - 1) / (3 - 1) = 0.5. The clamp keeps both indexes valid even for a NaN time,
    // which passes the two end checks.
    const size_t next = std::clamp<size_t>(static_cast<size_t>(after - keys.begin()), 1, keys.size() - 1);
    const Key& a = keys[next - 1];
    const Key& b = keys[next];
    const float span = b.Time - a.Time;
    return blend(a.*value, b.*value, span > 0.0f ? (seconds - a.Time) / span : 1.0f);
}
} // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : m_Name(std::move(name)), m_Length(std::max(length, 0.0f)), m_Loop(loop)
{
}

void AnimationClip::AddKey(HumanBone bone, float time, const glm::quat& rotation)
{
    // Normalized here because slerp expects unit quaternions.
    Insert(m_Tracks[BoneIndex(bone)], RotationKey{time, glm::normalize(rotation)});
}

void AnimationClip::AddEulerKey(HumanBone bone, float time, const glm::vec3& degrees)
{
    AddKey(bone, time, Math::Euler(degrees));
}

void AnimationClip::AddRootKey(float time, const glm::vec3& position)
{
    Insert(m_RootKeys, RootKey{time, position});
}

bool AnimationClip::HasRootMotion() const
{
    return m_RootVelocity != glm::vec3(0.0f) || !m_RootKeys.empty();
}

float AnimationClip::ClipSeconds(float normalizedTime) const
{
    if (m_Loop)
    {
        // Keeps the fraction of the cycle: in a clip of length 2, 2.25 gives 0.5 seconds and -0.25
        // gives 1.5. A whole number gives 0, the start of the clip and not its end.
        return (normalizedTime - std::floor(normalizedTime)) * m_Length;
    }
    return std::clamp(normalizedTime, 0.0f, 1.0f) * m_Length;
}

void AnimationClip::Sample(float normalizedTime, AnimationPose& pose) const
{
    const float seconds = ClipSeconds(normalizedTime);
    for (int i = 0; i < HumanBoneCount; ++i)
    {
        // Bones without keys are left untouched, so the pose keeps whatever rotation and flag the
        // caller had there.
        if (!m_Tracks[i].empty())
        {
            pose.Rotations[i] = SampleBone(static_cast<HumanBone>(i), seconds);
            pose.Animated[i] = true;
        }
    }
}

glm::quat AnimationClip::SampleBone(HumanBone bone, float seconds) const
{
    const std::vector<RotationKey>& keys = m_Tracks[BoneIndex(bone)];
    if (keys.empty())
    {
        // The identity rotation, as this constructor takes w first.
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return SampleTrack(keys, &RotationKey::Rotation, seconds,
                       [](const glm::quat& a, const glm::quat& b, float t) { return glm::slerp(a, b, t); });
}

glm::vec3 AnimationClip::SampleRootCurve(float seconds) const
{
    if (m_RootKeys.empty())
    {
        return glm::vec3(0.0f);
    }
    return SampleTrack(m_RootKeys, &RootKey::Position, seconds,
                       [](const glm::vec3& a, const glm::vec3& b, float t) { return Math::Lerp(a, b, t); });
}

glm::vec3 AnimationClip::RootPosition(float normalizedTime) const
{
    // A looping clip keeps its unbounded time so that the velocity goes on adding distance in
    // later cycles; a one-shot clip stops moving at its end.
    const float bounded = m_Loop ? normalizedTime : std::clamp(normalizedTime, 0.0f, 1.0f);
    glm::vec3 position = m_RootVelocity * (bounded * m_Length);
    if (!m_RootKeys.empty())
    {
        if (m_Loop)
        {
            const float cycles = std::floor(normalizedTime);
            // The curve's net movement over one cycle, added for each completed cycle so the root
            // does not jump back at the wrap. If the curve runs from 0 to 3 on an axis, time 2.25
            // gives 2 * 3 plus the sample a quarter of the way through.
            const glm::vec3 perCycle = SampleRootCurve(m_Length) - SampleRootCurve(0.0f);
            position += perCycle * cycles + SampleRootCurve(ClipSeconds(normalizedTime));
        }
        else
        {
            position += SampleRootCurve(bounded * m_Length);
        }
    }
    return position;
}

} // namespace Engine
