#pragma once
// The freezing power-up: the freeze spell at whoever the character aims at (FreezeCharacter).

#include "game/Character/Abilities/FreezeCharacter.h"
#include "game/PowerUps/AbilityPowerUp.h"

namespace Game::PowerUps
{

class Freezing final : public AbilityPowerUp<FreezeCharacter>
{
};

} // namespace Game::PowerUps
