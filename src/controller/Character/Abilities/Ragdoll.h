#pragma once
// Lets a character collapse as a physics ragdoll: the skin leaves the character keeping its pose,
// the animator stops and the skin's bone bodies fall under gravity, pushed by a force at a point.
// Starts by itself on death, by code for a push; a revive puts the skin back and animates it again.

#include "controller/Character/Abilities/Ability.h"
#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

class CharacterSkin;

namespace Engine
{
class Collider;
class RigidBody;
class SceneObject;
} // namespace Engine

namespace Kitbase
{
class ScheduledEvent;
}

class Ragdoll : public Ability
{
public:
    // Beyond these a bone is slowed to them each step: bodies that start inside each other or inside
    // a wall are pushed apart, never thrown.
    static constexpr float MaxBoneSpeed = 20.0f;
    static constexpr float MaxBoneAngularSpeed = 25.0f;
    // The character's own speed the bones start with, at most.
    static constexpr float MaxStartSpeed = 10.0f;
    // A push turns the body at most this fast (radians per second).
    static constexpr float MaxPushSpin = 8.0f;
    // Per kilogram, the inertia a push meets besides the bones' spread (about a limb's own).
    static constexpr float MinPushInertia = 0.02f;

    bool StartOnDeath() const { return m_StartOnDeath; }
    void SetStartOnDeath(bool start) { m_StartOnDeath = start; }
    bool SetCameraType() const { return m_SetCameraType; }
    void SetSetCameraType(bool set) { m_SetCameraType = set; }
    float StartDelay() const { return m_StartDelay; }
    void SetStartDelay(float seconds) { m_StartDelay = seconds; }
    float DeathForceMultiplier() const { return m_DeathForceMultiplier; }
    void SetDeathForceMultiplier(float multiplier) { m_DeathForceMultiplier = multiplier; }
    const std::vector<Engine::Ref<Engine::RigidBody>>& Rigidbodies() const { return m_Rigidbodies; }
    const std::vector<Engine::Ref<Engine::Collider>>& Colliders() const { return m_Colliders; }
    Engine::RigidBody* MainRigidbody() const { return m_MainRigidobdy.Get(); }
    const glm::vec3& Force() const { return m_Force; }
    const glm::vec3& Position() const { return m_Position; }
    // Whether the bodies are under physics now (after the start delay).
    bool IsRagdollEnabled() const { return m_Enabled; }

    // The force and world point for the next start.
    void SetParameters(const glm::vec3& force, const glm::vec3& position);
    void SetGravityActive(bool active);
    // Animated body (false) or ragdoll (true); the force acts at position for one physics step.
    void EnableRagdoll(bool enable, const glm::vec3& force, const glm::vec3& position);

    void UpdateAbility() override;
    void OnCreated() override;
    void OnDeinitialize() override;

protected:
    void OnAbilityStarted() override;
    void OnAbilityStopped() override;

private:
    void Listen(bool add);
    void OnCharacterSkinChanged(CharacterSkin* skin);
    void OnCharacterDeath(glm::vec3 position, glm::vec3 force, Engine::SceneObject* killer);
    void OnCharacterRevive();
    void SwitchOnScheduled();
    void CancelScheduled();
    CharacterSkin* CurrentSkin() const;
    void LimitBoneSpeeds();
    void Push(const glm::vec3& force, const glm::vec3& position, const glm::vec3& startVelocity);

    bool m_StartOnDeath = true;
    bool m_SetCameraType = true;
    float m_StartDelay = 0.0f;
    float m_DeathForceMultiplier = 3.0f;
    std::vector<Engine::Ref<Engine::RigidBody>> m_Rigidbodies;
    std::vector<Engine::Ref<Engine::Collider>> m_Colliders;
    Engine::Ref<Engine::RigidBody> m_MainRigidobdy;
    glm::vec3 m_Force{0.0f};
    glm::vec3 m_Position{0.0f};

    bool m_Enabled = false;
    // The skin while it lies apart from the character: it goes when the character goes.
    Engine::Ref<Engine::SceneObject> m_DetachedSkin;
    bool m_Listening = false;
    std::shared_ptr<Kitbase::ScheduledEvent> m_Scheduled;
    // Each bone body's local pose in the skin as gathered: physics moves the bones themselves, which
    // the animation only turns, so their places are put back when the skin is animated again.
    std::vector<glm::vec3> m_RestPositions;
    std::vector<glm::quat> m_RestRotations;
    // Gathering scratch, kept so a skin change allocates only when a skin has more parts than any before.
    std::vector<Engine::RigidBody*> m_FoundBodies;
    std::vector<Engine::Collider*> m_FoundColliders;
};
