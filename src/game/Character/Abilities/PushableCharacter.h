#pragma once
// The receiving side of every push, swing and strike: the character goes limp with the hit's force,
// lies for a while, and gets up (face up or face down, by how its hips lie) once it rests on ground.

#include "controller/Character/Abilities/Ability.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

class BaseCharacter;
class CharacterAbilities;
class Ragdoll;

namespace Engine
{
class SceneObject;
}

class PushableCharacter : public Ability
{
public:
    static constexpr float DefaultRagdollStopDelay = 1.25f;
    // "AbilityIntData" values of the get-up: lying on the front, lying on the back.
    static constexpr int32_t FaceDownVariant = 1;
    static constexpr int32_t FaceUpVariant = 2;
    static constexpr float GroundRayLength = 0.75f;
    static constexpr float MaxGetUpSeconds = 3.0f;

    // Whether the character of abilities is down or getting up (knocked over and not yet standing).
    static bool IsDown(const CharacterAbilities& abilities);

    float RagdollStopDelay() const { return m_RagdollStopDelay; }
    void SetRagdollStopDelay(float seconds) { m_RagdollStopDelay = seconds; }
    void SetHideWhenPushed(Engine::SceneObject* object) { m_HideWhenPushed = object; }
    uint32_t GroundMask() const { return m_GroundMask; }
    void SetGroundMask(uint32_t mask) { m_GroundMask = mask; }
    BaseCharacter* PushFrom() const { return m_PushFrom.Get(); }
    const glm::vec3& PushForce() const { return m_Force; }
    bool WaitRevive() const { return m_WaitRevive; }
    // From the hit until the character stands again.
    bool IsKnockedOver() const { return m_IsKnockedOver; }

    // Knocks the character over with the remembered force; autoRevive lets it get up by itself.
    void Push(bool autoRevive);
    // Lets a character knocked over without automatic recovery get up as soon as it can.
    void StartRevive();
    // Puts the standing body where the limp one lies and ends the ragdoll.
    void Revive();
    void ReviveWithDelay(float delay);

    // Alongside the ragdoll it ends: the limp body outranks everything, the get-up included.
    bool IsConcurrent() const override { return true; }
    bool CanStartAbility() override;
    bool ShouldBlockAbilityStart(Ability* startingAbility) override;
    void UpdateEachFrame() override;
    void UpdateInactiveAbility() override;
    void OnCreated() override;
    void OnDeinitialize() override;

protected:
    void OnAbilityStarted() override;
    void OnAbilityStopped() override;

private:
    void OnCharacterPush(BaseCharacter* from, glm::vec3 force, bool autoRevive);
    void OnRevealComplete();
    void OnCharacterDeath(glm::vec3 position, glm::vec3 force, Engine::SceneObject* killer);
    void OnLyingTimeOver();
    bool IsAlive() const;
    bool IsBodyOnGround() const;
    void SetHidden(bool hidden);
    void SetGetUpListeners(bool add);
    Ragdoll* RagdollAbility() const;
    // The ragdoll ability's part: start it with the hit (false when there is none or it is on).
    bool StartRagdoll();
    void StopRagdoll();
    bool IsRagdollActive() const;
    // The worn skin back at the character's origin after lying somewhere else.
    void ResetSkinPose();

    float m_RagdollStopDelay = DefaultRagdollStopDelay;
    Engine::Ref<Engine::SceneObject> m_HideWhenPushed;
    uint32_t m_GroundMask = 1u;
    // Game time the lying ends at; -1 while none is pending.
    float m_LyingEnd = -1.0f;
    Engine::Ref<BaseCharacter> m_PushFrom;
    glm::vec3 m_Force{0.0f};
    bool m_WaitRevive = false;
    bool m_IsKnockedOver = false;
    bool m_Subscribed = false;
    bool m_GetUpSubscribed = false;
    float m_GetUpStart = 0.0f;
};
