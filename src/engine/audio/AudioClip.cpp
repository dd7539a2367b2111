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
    m_FrameCount = static_cast<int>(m_Samples.size() / static_cast<size_t>(m_Channels));
    Fit(m_Samples);
}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, int frameCount,
                     std::function<std::vector<int16_t>()> make)
    : m_Name(std::move(name)), m_Channels(std::clamp(channels, 1, 2)), m_SampleRate(std::max(sampleRate, 1)),
      m_FrameCount(std::max(frameCount, 0)), m_Make(std::move(make))
{
}

void AudioClip::Fit(std::vector<int16_t>& samples) const
{
    // Exactly the frames announced, so the length told before and after making agree.
    samples.resize(static_cast<size_t>(m_FrameCount) * static_cast<size_t>(m_Channels));
}

const std::vector<int16_t>& AudioClip::Samples() const
{
    if (m_Make)
    {
        m_Samples = m_Make();
        m_Make = nullptr;
        Fit(m_Samples);
    }
    return m_Samples;
}

std::shared_ptr<const AudioClip> AudioClip::FromPcm16(std::string name, int channels, int sampleRate,
                                                      std::vector<int16_t> samples)
{
    return std::make_shared<const AudioClip>(std::move(name), channels, sampleRate, std::move(samples));
}

std::vector<int16_t> AudioClip::ToPcm16(std::span<const float> samples)
{
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
    {
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    }
    return pcm;
}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, int channels, int sampleRate,
                                                      std::span<const float> samples)
{
    return FromPcm16(std::move(name), channels, sampleRate, ToPcm16(samples));
}

std::shared_ptr<const AudioClip> AudioClip::Deferred(std::string name, int channels, int sampleRate,
                                                     int frameCount,
                                                     std::function<std::vector<int16_t>()> make)
{
    return std::make_shared<const AudioClip>(std::move(name), channels, sampleRate, frameCount,
                                             std::move(make));
}

float AudioClip::Length() const
{
    return static_cast<float>(FrameCount()) / static_cast<float>(m_SampleRate);
}

} // namespace Engine
