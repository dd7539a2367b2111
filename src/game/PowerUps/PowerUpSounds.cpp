/*
 * Looks up the clip set by its path on each call and passes it, with the object that owns the
 * character, to CharacterSound, which does the playing.
 */
#include "game/PowerUps/PowerUpSounds.h"

#include "controller/Audio/AudioClipSet.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "framework/Character/FrameworkCharacter.h"
#include "game/Character/Abilities/CharacterSound.h"

namespace Game::PowerUps
{

void PowerUpSounds::Play(const Framework::Character::FrameworkCharacter& character, const char* clipSetPath)
{
    CharacterSound::Play(&character.Owner(), Engine::Runtime::Current().GetResources().Load<AudioClipSet>(clipSetPath));
}

} // namespace Game::PowerUps
