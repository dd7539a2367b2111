#pragma once
// Sound through OpenAL Soft: one AL source per audio source, a shared pool of AL sources for
// one-shots taken by priority, one AL buffer per clip held in memory and a few queued buffers per
// voice playing a streamed clip, per-source distance models. AL types stay in the .cpp.

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace Engine
{

class OpenALAudioBackend : public AudioBackend
{
public:
    // A streamed voice keeps StreamBuffers buffers of StreamFrames frames queued (about 0.75 s at 44.1 kHz).
    static constexpr int StreamBuffers = 4;
    static constexpr int StreamFrames = 8192;

    // nullptr (and why, in error) when no output device opens.
    static std::unique_ptr<OpenALAudioBackend> Open(std::string& error);
    ~OpenALAudioBackend() override;

    const char* Name() const override { return "OpenAL"; }
    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Play(int voice, const std::shared_ptr<const AudioClip>& clip, const AudioVoiceSettings& settings) override;
    void PlayOneShot(int voice, const std::shared_ptr<const AudioClip>& clip,
                     const AudioVoiceSettings& settings, float volumeScale) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void Update(int voice, const AudioVoiceSettings& settings) override;
    void SetListener(const glm::vec3& position, const glm::quat& rotation) override;
    void SetMixLevels(const AudioBusGains& busVolumes, float musicDuck) override;
    // Refills the streamed voices' queues.
    void Advance(float seconds) override;

private:
    struct Device;
    explicit OpenALAudioBackend(std::unique_ptr<Device> device);

    std::unique_ptr<Device> m_Device;
};

} // namespace Engine
