#pragma once
// Drives a humanoid (or bone-less) object from an animator controller: holds the parameter values,
// plays the controller's layers each frame, writes bone rotations, calls ExecuteEvent on the object's
// components for the events passed and reports root motion to its IRootMotionReceiver components.

#include "engine/animation/AnimationPose.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorLayerPlayer.h"
#include "engine/animation/Avatar.h"
#include "engine/animation/HumanBone.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <array>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace Engine
{

class AnimationSystem;
class IRootMotionReceiver;

class Animator : public Component
{
public:
    // The parameter id of a name (32-bit FNV-1a), as the controller stores it.
    static constexpr int StringToHash(std::string_view name)
    {
        uint32_t hash = 2166136261u;
        for (char c : name)
        {
            hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
        }
        return static_cast<int>(hash);
    }

    const AnimatorController* Controller() const { return m_Controller; }
    // Parameters go back to the controller's defaults and every layer to its default state.
    void SetController(const AnimatorController* controller);

    // Parameters unknown to the controller (or of another kind) are ignored; reads give 0/false.
    void SetFloat(int hash, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int hash) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetInteger(int hash, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int hash) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    void SetBool(int hash, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int hash) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    // A trigger stays set until a transition that tests it is taken, or it is reset.
    void SetTrigger(int hash);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool GetTrigger(int hash) const;
    bool GetTrigger(std::string_view name) const { return GetTrigger(StringToHash(name)); }
    bool HasParameter(std::string_view name) const;

    // Bones are found by the avatar's names below this object, at the next evaluation or bone query.
    void SetAvatar(const Avatar* avatar);
    const Avatar* GetAvatar() const { return m_Avatar; }
    // Finds the bones again (a new skeleton below), keeps their rest rotations and the parameters,
    // and restarts every layer at its default state.
    void Rebind();
    // A humanoid avatar is set and its hips are found.
    bool IsHuman();
    // The bone's transform, or nullptr when unmapped or missing.
    Transform* GetBoneTransform(HumanBone bone);

    std::string_view CurrentStateName(int layer = 0) const;
    bool IsInState(std::string_view name, int layer = 0) const { return CurrentStateName(layer) == name; }
    // Unbounded: 1.5 is halfway through the second loop.
    float NormalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    // Whether clips' root motion is worked out and reported; the object is never moved either way.
    bool ApplyRootMotion() const { return m_ApplyRootMotion; }
    void SetApplyRootMotion(bool apply) { m_ApplyRootMotion = apply; }
    // The world-space root motion of the latest evaluated frame.
    const glm::vec3& DeltaPosition() const { return m_DeltaPosition; }
    // That root motion per second of the frame it was evaluated over: unlike the delta, the same at
    // any frame rate (zero for a frame of no time).
    const glm::vec3& RootVelocity() const { return m_RootVelocity; }

    // One frame of dt seconds of game time; the animation system calls it.
    void Evaluate(float dt);

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    struct Bone
    {
        Ref<SceneObject> Object;
        glm::quat Rest{1.0f, 0.0f, 0.0f, 0.0f};
    };

    AnimatorValue* Value(int hash, AnimatorParameterType type);
    const AnimatorValue* Value(int hash, AnimatorParameterType type) const;
    void BindIfNeeded();
    void ResetLayers();
    void WritePose(const AnimationPose& pose);
    void DispatchEvents();
    void DispatchRootMotion();

    const AnimatorController* m_Controller = nullptr;
    const Avatar* m_Avatar = nullptr;
    bool m_BindDirty = false;
    bool m_ApplyRootMotion = true;
    glm::vec3 m_DeltaPosition{0.0f};
    glm::vec3 m_RootVelocity{0.0f};
    std::vector<AnimatorValue> m_Values;
    std::vector<AnimatorLayerPlayer> m_Layers;
    std::array<Bone, HumanBoneCount> m_Bones;
    std::vector<const AnimatorEvent*> m_Events;
    std::vector<Component*> m_EventTargets;
    std::vector<IRootMotionReceiver*> m_Receivers;
    AnimationSystem* m_System = nullptr;
};

} // namespace Engine
