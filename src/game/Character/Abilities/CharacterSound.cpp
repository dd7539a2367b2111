/*
 * Looks up the audio source on the given character and hands it with the clip set to the audio
 * manager, staying silent if either is missing.
 */
#include "game/Character/Abilities/CharacterSound.h"

#include "controller/Audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"

void CharacterSound::Play(const Engine::SceneObject* character, const AudioClipSet* clipSet)
{
    Engine::AudioSource* source = character ? character->GetComponent<Engine::AudioSource>() : nullptr;
    if (clipSet && source)
    {
        AudioManager::Instance()->PlayAudioClipSet(*source, clipSet);
    }
}
