#pragma once
// The clock and input source of one character's movement: once per physics step it hands its
// movement values and heading to the locomotion, lets the abilities update and then lets the
// locomotion move. A bot's handler keeps zero input; its navigation ability steers the locomotion.

#include "controller/Character/ICharacterLocomotionHandler.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

class CharacterAbilities;
class CharacterLocomotion;

class CharacterLocomotionHandler : public Engine::Component, public ICharacterLocomotionHandler
{
public:
    float Yaw() const final { return m_CurrentYaw; }
    float Pitch() const final { return m_CurrentPitch; }
    float Horizontal() const final { return m_CurrentHorizontal; }
    float Forward() const final { return m_CurrentForward; }

    // Forces a heading on both the handler and the locomotion.
    void Rotate(float yaw);

protected:
    void OnCreate() override;
    void OnDestroy() override {}
    void OnStart() override;
    void OnUpdate() override {}
    void OnPhysicsStep() override;
    void OnAfterFrame() final;
    // The after-frame step; the player's handler replaces it.
    virtual void AfterFrame();

    CharacterLocomotion* Locomotion() const { return m_CharacterLocomotion.Get(); }
    CharacterAbilities* Abilities() const { return m_CharacterAbilities.Get(); }
    void SetYaw(float yaw) { m_CurrentYaw = yaw; }
    void SetPitch(float pitch) { m_CurrentPitch = pitch; }
    void SetHorizontal(float horizontal) { m_CurrentHorizontal = horizontal; }
    void SetForward(float forward) { m_CurrentForward = forward; }

private:
    float m_CurrentYaw = 0.0f;
    float m_CurrentPitch = 0.0f;
    float m_CurrentHorizontal = 0.0f;
    float m_CurrentForward = 0.0f;
    Engine::Ref<CharacterLocomotion> m_CharacterLocomotion;
    Engine::Ref<CharacterAbilities> m_CharacterAbilities;
};
