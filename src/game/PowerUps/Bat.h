#pragma once
// The bat power-up: one swing of a bat that knocks over everybody around the character.

#include "framework/Powerups/PowerUp.h"

class BatCharacter;

namespace Game::PowerUps
{

class Bat : public Framework::Powerups::PowerUp
{
public:
    void Initialize(Framework::Character::FrameworkCharacter& character) override;
    // Refused when the character has no bat ability or its ability list will not start it now.
    bool TryStart() override;
    void OnPowerUpStop() override;

private:
    BatCharacter* m_BatAbility = nullptr;
};

} // namespace Game::PowerUps
