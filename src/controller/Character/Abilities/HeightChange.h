#pragma once
// Crouching: lowers the character's capsule while active and slows its motor. Runs beside any other
// ability. Under a ceiling lower than standing height it stays down when released, and stands up by
// itself once there is room; a stop that may not be refused keeps the capsule down until then.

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
    // Only with room above the crouched capsule for the standing one.
    bool CanStopAbility() override;
    bool CanInputStopAbility(const INetworkInputBridge& input) override;
    void UpdateAbility() override;
    void UpdateInactiveAbility() override;
    // Whether the standing capsule would fit where the crouched one is.
    bool HasRoomToStand() const;
    // Released without room: it stands as soon as it can.
    bool WaitingForRoom() const { return m_StandWhenRoom; }

protected:
    void OnAbilityStarted() override;
    void OnAbilityStopped() override;

private:
    void AnnounceHeight(float adjustment);

    float m_CapsuleColliderHeightAdjustment = -0.4f;
    float m_SpeedChangeMultiplier = 0.5f;
    bool m_StandWhenRoom = false;
    // Stopped without room to stand: the capsule is still the crouched one.
    bool m_StillLow = false;
};
