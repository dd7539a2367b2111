#pragma once
// The lightning power-up: a lightning strike on whoever the character aims at (LightCharacter).

#include "game/Character/Abilities/LightCharacter.h"
#include "game/PowerUps/AbilityPowerUp.h"

namespace Game::PowerUps
{

class Lightning final : public AbilityPowerUp<LightCharacter>
{
};

} // namespace Game::PowerUps
