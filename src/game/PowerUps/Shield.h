#pragma once
// The shield power-up: a bubble around the character; while it is up the lava spares the character
// and nobody can knock it over.

#include "framework/Powerups/PowerUp.h"
#include "game/PowerUps/PowerUpEffect.h"

namespace Game::PowerUps
{

class Shield : public Framework::Powerups::PowerUp
{
public:
    static constexpr const char* EffectTemplatePath = "PowerUps/ShieldBubble";

    // The bubble while the shield is up.
    Engine::SceneObject* VFX() const { return m_VFX.Object(); }

    void Initialize(Framework::Character::FrameworkCharacter& character) override;
    void OnPowerUpStart() override;
    void OnPowerUpStop() override;

private:
    PowerUpEffect m_VFX;
};

} // namespace Game::PowerUps
