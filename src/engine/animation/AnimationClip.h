#pragma once
// A clip of humanoid motion: key-framed local bone rotations (slerped between keys), a length, a
// looping flag and optional root motion, either a constant velocity or a curve of root positions.

#include "engine/animation/AnimationPose.h"
#include "engine/animation/HumanBone.h"

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace Engine
{

class AnimationClip
{
public:
    struct RotationKey
    {
        float Time; // seconds
        glm::quat Rotation;
    };
    struct RootKey
    {
        float Time; // seconds
        glm::vec3 Position;
    };

    AnimationClip(std::string name, float length, bool loop);

    const std::string& Name() const { return m_Name; }
    float Length() const { return m_Length; }
    bool Loop() const { return m_Loop; }

    // Keys may be added in any order; a key at an existing time replaces it.
    void AddKey(HumanBone bone, float time, const glm::quat& rotation);
    void AddEulerKey(HumanBone bone, float time, const glm::vec3& degrees);
    const std::vector<RotationKey>& Keys(HumanBone bone) const { return m_Tracks[BoneIndex(bone)]; }
    bool Animates(HumanBone bone) const { return !m_Tracks[BoneIndex(bone)].empty(); }

    // Root motion in the animated object's own frame (metres, metres per second).
    void SetRootVelocity(const glm::vec3& velocity) { m_RootVelocity = velocity; }
    void AddRootKey(float time, const glm::vec3& position);
    bool HasRootMotion() const;

    // Seconds into the clip at a normalized time (1 = one length): wrapped when looping, else clamped.
    float ClipSeconds(float normalizedTime) const;
    // Every bone's rotation at normalizedTime (rest for bones without keys).
    void Sample(float normalizedTime, AnimationPose& pose) const;
    glm::quat SampleBone(HumanBone bone, float seconds) const;
    // Where the root has got to at an unbounded normalized time: looping clips add one whole
    // cycle's travel per completed cycle, so the difference of two calls is the motion in between.
    glm::vec3 RootPosition(float normalizedTime) const;

private:
    glm::vec3 SampleRootCurve(float seconds) const;

    std::string m_Name;
    float m_Length;
    bool m_Loop;
    std::array<std::vector<RotationKey>, HumanBoneCount> m_Tracks;
    glm::vec3 m_RootVelocity{0.0f};
    std::vector<RootKey> m_RootKeys;
};

} // namespace Engine
