#pragma once
// Sound through OpenAL Soft: one AL source per audio source, a shared pool of AL sources for
// one-shots, one AL buffer per clip, per-source distance models. AL types stay in the .cpp.

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <string>

namespace Engine
{

class OpenALAudioBackend : public AudioBackend
{
public:
    static constexpr int OneShotVoices = 32;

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
    void Advance(float seconds) override {}

private:
    struct Device;
    explicit OpenALAudioBackend(std::unique_ptr<Device> device);

    std::unique_ptr<Device> m_Device;
};

} // namespace Engine
