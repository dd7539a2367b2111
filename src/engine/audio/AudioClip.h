#pragma once
// A sound by name: 16-bit PCM, mono or interleaved stereo, at a sample rate, with the mixer's facts
// about it (bus, priority, level, whether it ducks the music). Immutable once made and shared
// (std::shared_ptr) between sources, libraries and backends. A short clip is held in memory, made
// (decoded) the first time its samples are read, so a sound that only ever reaches the null device
// is never decoded; a long one is streamed: every voice that plays it opens a stream of its own.

#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioStream.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine
{

struct AudioClipInfo
{
    AudioBus Bus = AudioBus::Effects;
    // 0 to 10: when every voice is taken, a sound takes the voice of a lower-priority one.
    int Priority = 5;
    // The clip's own level, times its source's volume.
    float Volume = 1.0f;
    // The music is held down while this clip sounds (the win and lose stingers).
    bool DucksMusic = false;
};

class AudioClip
{
public:
    using Maker = std::function<std::vector<int16_t>()>;
    using StreamOpener = std::function<std::unique_ptr<AudioStream>()>;

    AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples, AudioClipInfo info = {});
    // frameCount frames whose samples make returns when first read (it is called at most once).
    AudioClip(std::string name, int channels, int sampleRate, int frameCount, Maker make, AudioClipInfo info = {});
    // frameCount frames read through the streams open makes.
    AudioClip(std::string name, int channels, int sampleRate, int frameCount, StreamOpener open,
              AudioClipInfo info = {});

    static std::shared_ptr<const AudioClip> FromPcm16(std::string name, int channels, int sampleRate,
                                                      std::vector<int16_t> samples, AudioClipInfo info = {});
    // Float samples in [-1, 1] (clipped beyond).
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, int channels, int sampleRate,
                                                      std::span<const float> samples, AudioClipInfo info = {});
    static std::vector<int16_t> ToPcm16(std::span<const float> samples);

    const std::string& Name() const { return m_Name; }
    int Channels() const { return m_Channels; }
    int SampleRate() const { return m_SampleRate; }
    const AudioClipInfo& Info() const { return m_Info; }
    // The clip's own level times its bus's volume, and times the music's duck for music that does
    // not itself duck the music (a stinger stays up while the theme under it goes down).
    float MixGain(const AudioBusGains& busVolumes, float musicDuck) const;
    // Interleaved samples (a clip made on first read makes them now; a streamed clip has none).
    const std::vector<int16_t>& Samples() const;
    // Whether the samples exist yet (a streamed clip: whether a stream was ever opened).
    bool IsMade() const;
    bool IsStreamed() const { return static_cast<bool>(m_Open); }
    // A new stream from the first frame; nullptr for a clip held in memory or a stream that fails.
    std::unique_ptr<AudioStream> OpenStream() const;
    int FrameCount() const { return m_FrameCount; }
    float Length() const;

private:
    void Fit(std::vector<int16_t>& samples) const;

    std::string m_Name;
    int m_Channels;
    int m_SampleRate;
    int m_FrameCount = 0;
    AudioClipInfo m_Info;
    mutable std::vector<int16_t> m_Samples;
    mutable Maker m_Make;
    StreamOpener m_Open;
    mutable bool m_StreamOpened = false;
};

} // namespace Engine
