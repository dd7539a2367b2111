#pragma once
// A power-up that works through one ability of its character: starting the power-up starts the
// ability (refused when the character has none, or the ability list says no), and its end stops it.
// The ability may finish earlier; the power-up still runs out its time.

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/BaseCharacter.h"
#include "framework/Character/FrameworkCharacter.h"
#include "framework/Powerups/PowerUp.h"

namespace Game::PowerUps
{

template <class TAbility> class AbilityPowerUp : public Framework::Powerups::PowerUp
{
public:
    TAbility* Ability() const { return m_Ability; }

    void Initialize(Framework::Character::FrameworkCharacter& character) override
    {
        PowerUp::Initialize(character);
        ::BaseCharacter* owner = character.BaseCharacter();
        CharacterAbilities* abilities = owner ? owner->CharacterAbilities() : nullptr;
        m_Ability = abilities ? abilities->GetAbility<TAbility>() : nullptr;
    }

    bool TryStart() override { return PowerUp::TryStart() && m_Ability && m_Ability->StartAbility(); }

    void OnPowerUpStop() override
    {
        PowerUp::OnPowerUpStop();
        if (m_Ability)
        {
            m_Ability->StopAbility();
        }
    }

private:
    TAbility* m_Ability = nullptr;
};

} // namespace Game::PowerUps
