#pragma once
// A sound held in memory: 16-bit PCM, mono or interleaved stereo, at a sample rate, with a name.
// Immutable once made and shared (std::shared_ptr) between sources, libraries and backends. A
// deferred clip knows its length at once and makes its samples the first time they are read, so a
// sound that only ever reaches the null device is never made.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine
{

class AudioClip
{
public:
    AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples);
    // frameCount frames whose samples make returns when first read (it is called at most once).
    AudioClip(std::string name, int channels, int sampleRate, int frameCount,
              std::function<std::vector<int16_t>()> make);

    static std::shared_ptr<const AudioClip> FromPcm16(std::string name, int channels, int sampleRate,
                                                      std::vector<int16_t> samples);
    // Float samples in [-1, 1] (clipped beyond).
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, int channels, int sampleRate,
                                                      std::span<const float> samples);
    static std::vector<int16_t> ToPcm16(std::span<const float> samples);
    static std::shared_ptr<const AudioClip> Deferred(std::string name, int channels, int sampleRate,
                                                     int frameCount,
                                                     std::function<std::vector<int16_t>()> make);

    const std::string& Name() const { return m_Name; }
    int Channels() const { return m_Channels; }
    int SampleRate() const { return m_SampleRate; }
    // Interleaved samples (a deferred clip makes them now).
    const std::vector<int16_t>& Samples() const;
    // Whether the samples exist yet.
    bool IsMade() const { return !m_Make; }
    int FrameCount() const { return m_FrameCount; }
    float Length() const;

private:
    void Fit(std::vector<int16_t>& samples) const;

    std::string m_Name;
    int m_Channels;
    int m_SampleRate;
    int m_FrameCount = 0;
    mutable std::vector<int16_t> m_Samples;
    mutable std::function<std::vector<int16_t>()> m_Make;
};

} // namespace Engine
