#pragma once
// Plays clip sets: on a given sound source (hits, deaths, the end of a match) or on the manager's
// own default source.

#include "engine/core/Ref.h"
#include "kitbase/Singletons/Singleton.h"

namespace Engine
{
class AudioSource;
}

class AudioClipSet;

class AudioManager final : public Kitbase::Singleton<AudioManager>
{
public:
    // The source on the manager's own object, added on first use when there is none.
    Engine::AudioSource& DefaultAudioSorce();

    // Plays one random clip of clipSet once on source, on top of what the source plays.
    void PlayAudioClipSet(Engine::AudioSource& source, const AudioClipSet* clipSet);
    // Sets the default source's volume, then plays one random clip of clipSet once on it.
    void PlayAudioClipSet(const AudioClipSet* clipSet, float volume);
    void Stop();

private:
    Engine::Ref<Engine::AudioSource> m_DefaultAudioSource;
};
