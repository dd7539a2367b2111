/*
 * Strengthens the character's jump and push while the power-up runs and shows a glow for as long.
 * Initialize looks up both abilities and makes the hidden glow, so it has to run before a start
 * can have any effect on them. Start and stop then mirror each other: forces up and glow on,
 * forces back and glow off, each with its sound.
 */
#include "game/PowerUps/Booster.h"

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/Abilities/Jump.h"
#include "controller/Character/BaseCharacter.h"
#include "framework/Character/FrameworkCharacter.h"
#include "game/Character/Abilities/PushCharacter.h"
#include "game/PowerUps/PowerUpSounds.h"

namespace Game::PowerUps
{

void Booster::Initialize(Framework::Character::FrameworkCharacter& character)
{
    PowerUp::Initialize(character);
    const BaseCharacter* base = character.BaseCharacter();
    const CharacterAbilities* abilities = base ? base->CharacterAbilities() : nullptr;
    // Either ability may be missing; start and stop then skip that one and still handle the other.
    m_JumpAbility = abilities ? abilities->GetAbility<Jump>() : nullptr;
    m_PushAbility = abilities ? abilities->GetAbility<PushCharacter>() : nullptr;
    m_VFX.LoadTemplate(EffectTemplatePath);
    // Made at spawn so a start in the middle of a match builds no meshes.
    m_VFX.Prepare(character.GetTransform());
}

void Booster::OnPowerUpStart()
{
    PowerUp::OnPowerUpStart();
    Framework::Character::FrameworkCharacter* character = FrameworkCharacter();
    if (character)
    {
        m_VFX.Show(character->GetTransform());
        PowerUpSounds::Play(*character, PowerUpSounds::BoosterStart);
    }
    if (m_JumpAbility)
    {
        // Scales the default force, not the current one, so a second start does not compound: a
        // default of 5 gives 15 both times. This relies on SetForce leaving DefaultForce alone.
        m_JumpAbility->SetForce(m_JumpAbility->DefaultForce() * m_JumpForceMultipler);
    }
    if (m_PushAbility)
    {
        m_PushAbility->SetForce(m_PushAbility->DefaultForce() * m_PushForceMultipler);
    }
}

void Booster::OnPowerUpStop()
{
    PowerUp::OnPowerUpStop();
    if (m_JumpAbility)
    {
        m_JumpAbility->SetForce(m_JumpAbility->DefaultForce());
    }
    if (m_PushAbility)
    {
        m_PushAbility->SetForce(m_PushAbility->DefaultForce());
    }
    // Needs no character, so the glow is switched off even when there is none left to play the end
    // sound on.
    m_VFX.Hide();
    if (Framework::Character::FrameworkCharacter* character = FrameworkCharacter())
    {
        PowerUpSounds::Play(*character, PowerUpSounds::End);
    }
}

} // namespace Game::PowerUps
