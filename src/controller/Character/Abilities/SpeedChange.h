#pragma once
// Sprinting: speeds up the character's motor while active. It can only begin on the ground and then
// carries on through jumps; it runs beside any other ability.

#include "controller/Character/Abilities/Ability.h"

class SpeedChange : public Ability
{
public:
    float SpeedChangeMultiplier() const { return m_SpeedChangeMultiplier; }
    void SetSpeedChangeMultiplier(float value) { m_SpeedChangeMultiplier = value; }

    bool IsConcurrent() const override { return true; }
    bool CanStartAbility() override;
    void UpdateAbility() override;

protected:
    void OnAbilityStopped() override {}

private:
    float m_SpeedChangeMultiplier = 3.0f;
};
