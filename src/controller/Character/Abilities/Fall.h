#pragma once
// Marks a character as falling while it is airborne with free space below it; landing ends it.

#include "controller/Character/Abilities/Ability.h"

class Fall : public Ability
{
public:
    // Minimum free height below the character for a fall to start; 0 = any airborne moment.
    float MinFallHeight() const { return m_MinFallHeight; }
    void SetMinFallHeight(float height) { m_MinFallHeight = height; }

    // Asks the ability list to end the fall.
    void Land();

    bool CanStartAbility() override;
    bool CanStopAbility() override;

protected:
    void OnAbilityStarted() override;
    void OnAbilityStopped() override;

private:
    void OnCharacterIsGroundedChanged(bool grounded);

    float m_MinFallHeight = 0.4f;
};
