#pragma once
// The silent backend for headless runs and tests: keeps time for each voice so IsPlaying answers as
// a real device would, and records every play (the latest 1024) for inspection.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioPlayRecord.h"

#include <array>
#include <vector>

namespace Engine
{

class NullAudioBackend : public AudioBackend
{
public:
    static constexpr size_t RecordCapacity = 1024;

    NullAudioBackend();

    const char* Name() const override { return "null"; }
    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Play(int voice, const std::shared_ptr<const AudioClip>& clip, const AudioVoiceSettings& settings) override;
    void PlayOneShot(int voice, const std::shared_ptr<const AudioClip>& clip,
                     const AudioVoiceSettings& settings, float volumeScale) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void Update(int voice, const AudioVoiceSettings& settings) override;
    void SetListener(const glm::vec3& position, const glm::quat& rotation) override;
    void Advance(float seconds) override;

    // Oldest first.
    const std::vector<AudioPlayRecord>& Records() const { return m_Records; }
    void ClearRecords() { m_Records.clear(); }
    const glm::vec3& ListenerPosition() const { return m_ListenerPosition; }
    // The settings a voice was last given.
    const AudioVoiceSettings* VoiceSettings(int voice) const;

private:
    static constexpr int MaxOneShots = 8;

    struct Voice
    {
        bool Used = false;
        float Remaining = 0.0f; // seconds of the main clip still to play; looping: forever
        bool Looping = false;
        std::array<float, MaxOneShots> OneShots{};
        AudioVoiceSettings Settings;
    };

    Voice* Find(int voice);
    const Voice* Find(int voice) const;
    void Record(const std::shared_ptr<const AudioClip>& clip, const AudioVoiceSettings& settings, bool oneShot);

    std::vector<Voice> m_Voices;
    std::vector<AudioPlayRecord> m_Records;
    glm::vec3 m_ListenerPosition{0.0f};
};

} // namespace Engine
