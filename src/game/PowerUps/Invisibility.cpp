/*
 * Hides a character by giving its current skin another material. The constructor makes two
 * see-through materials, one for the local player's own body and one for everybody else's.
 * OnPowerUpStart picks between them, and OnPowerUpStop calls the same helper with no material;
 * both also play a sound on the character.
 */
#include "game/PowerUps/Invisibility.h"

#include "controller/Character/PlayerCharacter.h"
#include "controller/Character/Skins/CharacterSkin.h"
#include "controller/Character/Skins/CharacterSkinHandler.h"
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
    // Almost three times as opaque as the other material (0.35 against 0.12), with a stronger
    // glow.
    m_SelfMaterial = Engine::Material::Create({0.6f, 0.85f, 1.0f, 0.35f});
    m_SelfMaterial->SetTransparent(true);
    m_SelfMaterial->SetEmission({0.15f, 0.3f, 0.45f});
}

// The skin is looked up on each call, so the material goes to whichever skin the character has at
// that moment. Without a character, handler or skin nothing happens.
void Invisibility::SetSkinMaterial(std::shared_ptr<Engine::Material> material) const
{
    const Framework::Character::FrameworkCharacter* character = FrameworkCharacter();
    const auto* handler = character ? character->GetComponent<CharacterSkinHandler>() : nullptr;
    if (CharacterSkin* skin = handler ? handler->CurrentSkin() : nullptr)
    {
        skin->SetMaterial(std::move(material));
    }
}

void Invisibility::OnPowerUpStart()
{
    PowerUp::OnPowerUpStart();
    if (Framework::Character::FrameworkCharacter* character = FrameworkCharacter())
    {
        // The first test keeps a character without a base character from counting as local when
        // Local() is null too.
        const bool isLocal = character->BaseCharacter() && character->BaseCharacter() == PlayerCharacter::Local();
        SetSkinMaterial(isLocal ? m_SelfMaterial : m_InvisibleMaterial);
        PowerUpSounds::Play(*character, PowerUpSounds::InvisibilityOn);
    }
}

void Invisibility::OnPowerUpStop()
{
    PowerUp::OnPowerUpStop();
    // Stands outside the character test below because SetSkinMaterial checks for a missing
    // character itself.
    SetSkinMaterial(nullptr);
    if (Framework::Character::FrameworkCharacter* character = FrameworkCharacter())
    {
        PowerUpSounds::Play(*character, PowerUpSounds::InvisibilityOff);
    }
}

} // namespace Game::PowerUps
