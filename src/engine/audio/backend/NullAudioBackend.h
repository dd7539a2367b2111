#pragma once
// The backend for headless runs and tests: keeps time for each voice so IsPlaying answers as a real
// device would, takes one-shot voices by priority as a device does, and records every play (the
// latest 1024) for inspection. Silent and without reading a sample, unless asked to record: then it
// mixes every frame in software and writes the mix to a WAV file.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioPlayRecord.h"
#include "engine/audio/AudioVoicePool.h"
#include "engine/audio/SoundFileWriter.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine
{

class NullAudioBackend : public AudioBackend
{
public:
    static constexpr size_t RecordCapacity = 1024;

    NullAudioBackend();
    ~NullAudioBackend() override;

    const char* Name() const override { return "null"; }
    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void Play(int voice, const std::shared_ptr<const AudioClip>& clip, const AudioVoiceSettings& settings) override;
    void PlayOneShot(int voice, const std::shared_ptr<const AudioClip>& clip,
                     const AudioVoiceSettings& settings, float volumeScale) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void Update(int voice, const AudioVoiceSettings& settings) override;
    void SetMixLevels(const AudioBusGains& busVolumes, float musicDuck) override
    {
        m_BusVolumes = busVolumes;
        m_MusicDuck = musicDuck;
    }
    void SetListener(const glm::vec3& position, const glm::quat& rotation) override;
    void Advance(float seconds) override;

    // From now on every Advance mixes what sounds and appends it to path (16-bit stereo WAV at
    // AudioMixer::SampleRate), and every sound started is listed beside it in path + ".cues" (its
    // time in the recording, clip and level as heard); false, and why in problem, when a file cannot
    // be made.
    bool StartRecording(const std::filesystem::path& path, std::string& problem);
    bool IsRecording() const { return m_Writer.IsOpen(); }
    // Mixes seconds of sound into out (interleaved stereo, resized to fit), without keeping time
    // (Advance does both); what a recording would write next.
    void MixInto(float seconds, std::vector<float>& out);
    void StopRecording();

    // Oldest first.
    const std::vector<AudioPlayRecord>& Records() const { return m_Records; }
    void ClearRecords() { m_Records.clear(); }
    const glm::vec3& ListenerPosition() const { return m_ListenerPosition; }
    const AudioBusGains& BusVolumes() const { return m_BusVolumes; }
    float MusicDuck() const { return m_MusicDuck; }
    // The settings a voice was last given.
    const AudioVoiceSettings* VoiceSettings(int voice) const;
    // The clips the one-shot voices sound now (for checks of the voice limit).
    std::vector<std::string> SoundingOneShots() const;

private:
    struct Sound
    {
        float Remaining = 0.0f; // seconds still to play; looping: forever
        bool Looping = false;
        float Scale = 1.0f;
        AudioMixer::Playback Playback;
    };
    struct Voice
    {
        bool Used = false;
        AudioVoiceSettings Settings;
        Sound Main;
    };
    struct OneShot
    {
        int Owner = -1;
        Sound Shot;
    };

    Voice* Find(int voice);
    const Voice* Find(int voice) const;
    void Record(const std::shared_ptr<const AudioClip>& clip, const AudioVoiceSettings& settings, bool oneShot);
    void MixSound(Sound& sound, const AudioVoiceSettings& settings, std::span<float> out) const;
    // How loud a sound is heard: its volume and scale, its bus and the music's ducking, its distance.
    float HeardGain(const AudioClip& clip, const AudioVoiceSettings& settings, float scale) const;
    void Release(int shot);

    std::vector<Voice> m_Voices;
    std::vector<OneShot> m_OneShots;
    AudioVoicePool m_Pool{VoiceLimit};
    std::vector<AudioPlayRecord> m_Records;
    glm::vec3 m_ListenerPosition{0.0f};
    glm::quat m_ListenerRotation{1.0f, 0.0f, 0.0f, 0.0f};
    AudioBusGains m_BusVolumes{1.0f, 1.0f, 1.0f};
    float m_MusicDuck = 1.0f;
    void Cue(const AudioClip& clip, const AudioVoiceSettings& settings, float scale);

    SoundFileWriter m_Writer;
    std::FILE* m_Cues = nullptr;
    std::vector<float> m_Mix;
    double m_PendingFrames = 0.0;
};

} // namespace Engine
