/*
 * Holds a sound in one of three forms: samples given up front, a maker run on the first read, or
 * an opener that gives each caller a new stream. The constructor used decides the form, and all of
 * them force one or two channels and a rate of at least 1. Reading or opening changes mutable
 * state behind a const interface, which is what IsMade reports.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<int16_t> samples, AudioClipInfo info)
    : m_Name(std::move(name)), m_Channels(std::clamp(channels, 1, 2)), m_SampleRate(std::max(sampleRate, 1)),
      m_Info(info), m_Samples(std::move(samples))
{
    // A stereo clip holds whole frames.
    m_FrameCount = static_cast<int>(m_Samples.size() / static_cast<size_t>(m_Channels));
    // Drops a leftover half frame: 7 stereo samples make 3 frames, so 6 stay.
    Fit(m_Samples);
}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, int frameCount, Maker make, AudioClipInfo info)
    : m_Name(std::move(name)), m_Channels(std::clamp(channels, 1, 2)), m_SampleRate(std::max(sampleRate, 1)),
      m_FrameCount(std::max(frameCount, 0)), m_Info(info), m_Make(std::move(make))
{
}

AudioClip::AudioClip(std::string name, int channels, int sampleRate, int frameCount, StreamOpener open,
                     AudioClipInfo info)
    : m_Name(std::move(name)), m_Channels(std::clamp(channels, 1, 2)), m_SampleRate(std::max(sampleRate, 1)),
      m_FrameCount(std::max(frameCount, 0)), m_Info(info), m_Open(std::move(open))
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
        // Dropping the maker marks the clip as made and frees whatever it captured.
        m_Make = nullptr;
        Fit(m_Samples);
    }
    return m_Samples;
}

bool AudioClip::IsMade() const
{
    // A streamed clip has no maker, so testing m_Make alone would report it as made from the
    // start.
    return m_Open ? m_StreamOpened : !m_Make;
}

std::unique_ptr<AudioStream> AudioClip::OpenStream() const
{
    if (!m_Open)
    {
        return nullptr;
    }
    m_StreamOpened = true;
    return m_Open();
}

std::shared_ptr<const AudioClip> AudioClip::FromPcm16(std::string name, int channels, int sampleRate,
                                                      std::vector<int16_t> samples, AudioClipInfo info)
{
    return std::make_shared<const AudioClip>(std::move(name), channels, sampleRate, std::move(samples), info);
}

std::vector<int16_t> AudioClip::ToPcm16(std::span<const float> samples)
{
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
    {
        // Clamping first keeps the result within 16 bits: 1.0 gives 32767, -1.0 gives -32767, and
        // 2.0 also ends at 32767.
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    }
    return pcm;
}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, int channels, int sampleRate,
                                                      std::span<const float> samples, AudioClipInfo info)
{
    return FromPcm16(std::move(name), channels, sampleRate, ToPcm16(samples), info);
}

float AudioClip::MixGain(const AudioBusGains& busVolumes, float musicDuck) const
{
    // With volume 0.8, bus 0.5 and duck 0.25, ordinary music gets 0.1 and a music stinger that
    // ducks keeps 0.4.
    const float duck = m_Info.Bus == AudioBus::Music && !m_Info.DucksMusic ? musicDuck : 1.0f;
    return m_Info.Volume * busVolumes[static_cast<size_t>(m_Info.Bus)] * duck;
}

float AudioClip::Length() const
{
    return static_cast<float>(FrameCount()) / static_cast<float>(m_SampleRate);
}

} // namespace Engine
