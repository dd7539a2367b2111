#pragma once
// The booster power-up: jumps and pushes three times as strong while it lasts, with a glow at the
// character's feet; the configured strengths come back when it ends.

#include "engine/core/Ref.h"
#include "framework/Powerups/PowerUp.h"
#include "game/PowerUps/PowerUpEffect.h"

class Jump;
class PushCharacter;

namespace Game::PowerUps
{

class Booster : public Framework::Powerups::PowerUp
{
public:
    static constexpr const char* EffectTemplatePath = "PowerUps/BoosterGlow";

    Engine::SceneObject* VFX() const { return m_VFX.Object(); }
    float JumpForceMultipler() const { return m_JumpForceMultipler; }
    void SetJumpForceMultipler(float multiplier) { m_JumpForceMultipler = multiplier; }
    float PushForceMultipler() const { return m_PushForceMultipler; }
    void SetPushForceMultipler(float multiplier) { m_PushForceMultipler = multiplier; }

    void Initialize(Framework::Character::FrameworkCharacter& character) override;
    void OnPowerUpStart() override;
    void OnPowerUpStop() override;

private:
    float m_JumpForceMultipler = 3.0f;
    float m_PushForceMultipler = 3.0f;
    PowerUpEffect m_VFX;
    // Abilities live as long as the character's ability list, which outlives its power-ups' use.
    Jump* m_JumpAbility = nullptr;
    PushCharacter* m_PushAbility = nullptr;
};

} // namespace Game::PowerUps
