/*
 * Shows a bubble and plays a sound when the shield goes up, and undoes the one and plays another
 * when it comes down. Only these visible and audible signs are handled here; the running state
 * belongs to the PowerUp base, which each method calls first.
 */
#include "game/PowerUps/Shield.h"

#include "framework/Character/FrameworkCharacter.h"
#include "game/PowerUps/PowerUpSounds.h"

namespace Game::PowerUps
{

void Shield::Initialize(Framework::Character::FrameworkCharacter& character)
{
    PowerUp::Initialize(character);
    // Must come before Prepare, which does nothing without a template.
    m_VFX.LoadTemplate(EffectTemplatePath);
    // Made at spawn so a start in the middle of a match builds no meshes.
    m_VFX.Prepare(character.GetTransform());
}

void Shield::OnPowerUpStart()
{
    PowerUp::OnPowerUpStart();
    if (Framework::Character::FrameworkCharacter* character = FrameworkCharacter())
    {
        m_VFX.Show(character->GetTransform());
        PowerUpSounds::Play(*character, PowerUpSounds::ShieldUp);
    }
}

void Shield::OnPowerUpStop()
{
    PowerUp::OnPowerUpStop();
    m_VFX.Hide();
    if (Framework::Character::FrameworkCharacter* character = FrameworkCharacter())
    {
        PowerUpSounds::Play(*character, PowerUpSounds::ShieldDown);
    }
}

} // namespace Game::PowerUps
