/*
 * Draws a clip from a set and plays it as a one-shot on the caller's source or on a lazily found
 * or added default source.
 */
#include "controller/Audio/AudioManager.h"

#include "controller/Audio/AudioClipSet.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"

Engine::AudioSource& AudioManager::DefaultAudioSorce()
{
    if (!m_DefaultAudioSource)
    {
        Engine::AudioSource* found = GetComponent<Engine::AudioSource>();
        m_DefaultAudioSource = found ? found : &Owner().AddComponent<Engine::AudioSource>();
    }
    return *m_DefaultAudioSource;
}

void AudioManager::PlayAudioClipSet(Engine::AudioSource& source, const AudioClipSet* clipSet)
{
    if (!clipSet)
    {
        return;
    }
    if (auto clip = clipSet->GetRandomClip())
    {
        source.PlayOneShot(clip);
    }
}

void AudioManager::PlayAudioClipSet(const AudioClipSet* clipSet, float volume)
{
    Engine::AudioSource& source = DefaultAudioSorce();
    // The volume stays on the source after this clip, and is set even when clipSet is null.
    source.SetVolume(volume);
    PlayAudioClipSet(source, clipSet);
}

void AudioManager::Stop()
{
    // Goes through the lazy getter, so a stop before the first sound can add the source.
    DefaultAudioSorce().Stop();
}
