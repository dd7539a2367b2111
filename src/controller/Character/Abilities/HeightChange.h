#pragma once
// Crouching: lowers the character's capsule while active and slows its motor. Runs beside any other
// ability.

#include "controller/Character/Abilities/Ability.h"

class HeightChange : public Ability
{
public:
    float CapsuleColliderHeightAdjustment() const { return m_CapsuleColliderHeightAdjustment; }
    void SetCapsuleColliderHeightAdjustment(float value) { m_CapsuleColliderHeightAdjustment = value; }
    float SpeedChangeMultiplier() const { return m_SpeedChangeMultiplier; }
    void SetSpeedChangeMultiplier(float value) { m_SpeedChangeMultiplier = value; }

    bool IsConcurrent() const override { return true; }
    bool CanStartAbility() override { return Ability::CanStartAbility(); }
    void UpdateAbility() override;

protected:
    void OnAbilityStarted() override;
    void OnAbilityStopped() override;

private:
    void AnnounceHeight(float adjustment);

    float m_CapsuleColliderHeightAdjustment = -0.4f;
    float m_SpeedChangeMultiplier = 0.5f;
};
