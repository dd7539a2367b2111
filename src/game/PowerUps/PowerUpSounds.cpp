#include "game/PowerUps/PowerUpSounds.h"

#include "controller/Audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "framework/Character/FrameworkCharacter.h"

namespace Game::PowerUps
{

const AudioClipSet PowerUpSounds::Start{{"PowerUpStart"}};
const AudioClipSet PowerUpSounds::End{{"PowerUpEnd"}};
const AudioClipSet PowerUpSounds::ShieldUp{{"ShieldUp"}};
const AudioClipSet PowerUpSounds::ShieldDown{{"ShieldDown"}};

void PowerUpSounds::Play(const Framework::Character::FrameworkCharacter& character, const AudioClipSet& clipSet)
{
    if (Engine::AudioSource* source = character.GetComponent<Engine::AudioSource>())
    {
        AudioManager::Instance()->PlayAudioClipSet(*source, &clipSet);
    }
}

} // namespace Game::PowerUps
