#pragma once
// The fishing power-up: the fishing rod, which hooks whoever the character aims at and reels it in
// (FishCharacter).

#include "game/Character/Abilities/FishCharacter.h"
#include "game/PowerUps/AbilityPowerUp.h"

namespace Game::PowerUps
{

class Fishing final : public AbilityPowerUp<FishCharacter>
{
};

} // namespace Game::PowerUps
