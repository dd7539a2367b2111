#include "game/PowerUps/PowerUpSounds.h"

#include "framework/Character/FrameworkCharacter.h"
#include "game/Character/Abilities/CharacterSound.h"

namespace Game::PowerUps
{

const AudioClipSet PowerUpSounds::Start{{"PowerUpStart"}};
const AudioClipSet PowerUpSounds::End{{"PowerUpEnd"}};
const AudioClipSet PowerUpSounds::ShieldUp{{"ShieldUp"}};
const AudioClipSet PowerUpSounds::ShieldDown{{"ShieldDown"}};

void PowerUpSounds::Play(const Framework::Character::FrameworkCharacter& character, const AudioClipSet& clipSet)
{
    CharacterSound::Play(&character.Owner(), &clipSet);
}

} // namespace Game::PowerUps
