#pragma once
// A sound held in memory: 16-bit PCM, mono or interleaved stereo, at a sample rate, with a name.
// Immutable once made and shared (std::shared_ptr) between sources, libraries and backends.

#include <cstdint>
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

    static std::shared_ptr<const AudioClip> FromPcm16(std::string name, int channels, int sampleRate,
                                                      std::vector<int16_t> samples);
    // Float samples in [-1, 1] (clipped beyond).
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, int channels, int sampleRate,
                                                      std::span<const float> samples);

    const std::string& Name() const { return m_Name; }
    int Channels() const { return m_Channels; }
    int SampleRate() const { return m_SampleRate; }
    // Interleaved samples.
    const std::vector<int16_t>& Samples() const { return m_Samples; }
    int FrameCount() const;
    float Length() const;

private:
    std::string m_Name;
    int m_Channels;
    int m_SampleRate;
    std::vector<int16_t> m_Samples;
};

} // namespace Engine
