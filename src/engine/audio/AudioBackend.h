#pragma once
// The sound output behind the audio system: OpenAL Soft in the windowed game, the null backend when
// headless and in tests (mixing in software when a run records its sound). Each source owns a voice;
// one-shots play beside it from a shared pool of VoiceLimit voices, taken by priority. A voice's
// level is its settings' volume times its clip's own level times its clip's bus gain.

#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoiceSettings.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>

namespace Engine
{

class AudioBackend
{
public:
    // One-shot voices shared by all sources.
    static constexpr int VoiceLimit = 24;

    virtual ~AudioBackend() = default;

    virtual const char* Name() const = 0;
    virtual int CreateVoice() = 0;
    virtual void DestroyVoice(int voice) = 0;
    // Replaces what the voice plays.
    virtual void Play(int voice, const std::shared_ptr<const AudioClip>& clip, const AudioVoiceSettings& settings) = 0;
    // Plays clip once on top of what the voice plays, at the voice's volume times volumeScale and
    // following the voice's pose; settings are the voice's own.
    virtual void PlayOneShot(int voice, const std::shared_ptr<const AudioClip>& clip,
                             const AudioVoiceSettings& settings, float volumeScale) = 0;
    // Stops the voice and its one-shots.
    virtual void Stop(int voice) = 0;
    // The voice's clip or one of its one-shots is still sounding.
    virtual bool IsPlaying(int voice) const = 0;
    // New level, pitch, distances or position for a voice and its one-shots (one-shots keep their scale).
    virtual void Update(int voice, const AudioVoiceSettings& settings) = 0;
    // Each bus's volume and the music's duck (AudioClip::MixGain), applied to every voice at once.
    virtual void SetMixLevels(const AudioBusGains& busVolumes, float musicDuck) = 0;
    virtual void SetListener(const glm::vec3& position, const glm::quat& rotation) = 0;
    // Real seconds since the last call (sound goes on at time scale 0).
    virtual void Advance(float seconds) = 0;
};

} // namespace Engine
