#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples)
    : m_Name(std::move(name)), m_Channels(std::clamp(channels, 1, 2)), m_SampleRate(std::max(sampleRate, 1)),
      m_Samples(std::move(samples))
{
    // A stereo clip holds whole frames.
    m_Samples.resize(m_Samples.size() - m_Samples.size() % static_cast<size_t>(m_Channels));
}

std::shared_ptr<const AudioClip> AudioClip::FromPcm16(std::string name, int channels, int sampleRate,
                                                      std::vector<int16_t> samples)
{
    return std::make_shared<const AudioClip>(std::move(name), channels, sampleRate, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, int channels, int sampleRate,
                                                      std::span<const float> samples)
{
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
    {
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    }
    return FromPcm16(std::move(name), channels, sampleRate, std::move(pcm));
}

int AudioClip::FrameCount() const
{
    return static_cast<int>(m_Samples.size() / static_cast<size_t>(m_Channels));
}

float AudioClip::Length() const
{
    return static_cast<float>(FrameCount()) / static_cast<float>(m_SampleRate);
}

} // namespace Engine
