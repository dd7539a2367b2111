#include "game/PowerUps/Invisibility.h"

#include "engine/render/Material.h"
#include "framework/Character/FrameworkCharacter.h"
#include "game/PowerUps/PowerUpSounds.h"

namespace Game::PowerUps
{

Invisibility::Invisibility()
{
    // Others should still catch a glint of a hidden character moving, not nothing at all.
    m_InvisibleMaterial = Engine::Material::Create({0.75f, 0.9f, 1.0f, 0.12f});
    m_InvisibleMaterial->SetTransparent(true);
    m_InvisibleMaterial->SetEmission({0.08f, 0.12f, 0.16f});
}

void Invisibility::OnPowerUpStart()
{
    PowerUp::OnPowerUpStart();
    if (Framework::Character::FrameworkCharacter* character = FrameworkCharacter())
    {
        PowerUpSounds::Play(*character, PowerUpSounds::Start);
    }
}

void Invisibility::OnPowerUpStop()
{
    PowerUp::OnPowerUpStop();
    if (Framework::Character::FrameworkCharacter* character = FrameworkCharacter())
    {
        PowerUpSounds::Play(*character, PowerUpSounds::End);
    }
}

} // namespace Game::PowerUps
