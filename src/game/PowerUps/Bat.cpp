/*
 * Finds the character's BatCharacter ability once, in Initialize, and then starts and stops it
 * through the character's ability list, which has the last word on a start.
 */
#include "game/PowerUps/Bat.h"

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/BaseCharacter.h"
#include "framework/Character/FrameworkCharacter.h"
#include "game/Character/Abilities/BatCharacter.h"

namespace Game::PowerUps
{

namespace
{
// Gives none when the character, its base character or the list is missing, so callers need a
// single test.
CharacterAbilities* AbilitiesOf(const Framework::Character::FrameworkCharacter* character)
{
    const BaseCharacter* base = character ? character->BaseCharacter() : nullptr;
    return base ? base->CharacterAbilities() : nullptr;
}
} // namespace

void Bat::Initialize(Framework::Character::FrameworkCharacter& character)
{
    PowerUp::Initialize(character);
    const CharacterAbilities* abilities = AbilitiesOf(&character);
    m_BatAbility = abilities ? abilities->GetAbility<BatCharacter>() : nullptr;
}

bool Bat::TryStart()
{
    // The list is fetched again on each call, while the ability is the one remembered by
    // Initialize.
    CharacterAbilities* abilities = AbilitiesOf(FrameworkCharacter());
    return m_BatAbility && abilities && abilities->TryStartAbility(m_BatAbility, false);
}

void Bat::OnPowerUpStop()
{
    PowerUp::OnPowerUpStop();
    if (CharacterAbilities* abilities = AbilitiesOf(FrameworkCharacter()); abilities && m_BatAbility)
    {
        abilities->TryStopAbility(m_BatAbility, false);
    }
}

} // namespace Game::PowerUps
