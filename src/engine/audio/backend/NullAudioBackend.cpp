#include "engine/audio/backend/NullAudioBackend.h"

#include <algorithm>

namespace Engine
{
namespace
{
float PlayTime(const AudioClip& clip, float pitch)
{
    return clip.Length() / std::max(pitch, 0.01f);
}
} // namespace

NullAudioBackend::NullAudioBackend()
{
    m_Records.reserve(RecordCapacity);
}

int NullAudioBackend::CreateVoice()
{
    for (size_t i = 0; i < m_Voices.size(); ++i)
    {
        if (!m_Voices[i].Used)
        {
            m_Voices[i] = Voice{};
            m_Voices[i].Used = true;
            return static_cast<int>(i);
        }
    }
    m_Voices.emplace_back();
    m_Voices.back().Used = true;
    return static_cast<int>(m_Voices.size()) - 1;
}

void NullAudioBackend::DestroyVoice(int voice)
{
    if (Voice* v = Find(voice))
    {
        *v = Voice{};
    }
}

NullAudioBackend::Voice* NullAudioBackend::Find(int voice)
{
    return const_cast<Voice*>(static_cast<const NullAudioBackend*>(this)->Find(voice));
}

const NullAudioBackend::Voice* NullAudioBackend::Find(int voice) const
{
    if (voice < 0 || voice >= static_cast<int>(m_Voices.size()) || !m_Voices[voice].Used)
    {
        return nullptr;
    }
    return &m_Voices[voice];
}

void NullAudioBackend::Record(const std::shared_ptr<const AudioClip>& clip, const AudioVoiceSettings& settings,
                              bool oneShot)
{
    if (m_Records.size() == RecordCapacity)
    {
        m_Records.erase(m_Records.begin());
    }
    m_Records.push_back(AudioPlayRecord{clip, settings, oneShot});
}

void NullAudioBackend::Play(int voice, const std::shared_ptr<const AudioClip>& clip,
                            const AudioVoiceSettings& settings)
{
    Voice* v = Find(voice);
    if (!v || !clip)
    {
        return;
    }
    v->Settings = settings;
    v->Looping = settings.Loop;
    v->Remaining = PlayTime(*clip, settings.Pitch);
    Record(clip, settings, false);
}

void NullAudioBackend::PlayOneShot(int voice, const std::shared_ptr<const AudioClip>& clip,
                                   const AudioVoiceSettings& settings, float volumeScale)
{
    Voice* v = Find(voice);
    if (!v || !clip)
    {
        return;
    }
    // A full voice drops the one-shot nearest its end, as a busy device steals voices.
    auto slot = std::min_element(v->OneShots.begin(), v->OneShots.end());
    *slot = PlayTime(*clip, settings.Pitch);
    AudioVoiceSettings heard = settings;
    heard.Volume *= volumeScale;
    heard.Loop = false;
    Record(clip, heard, true);
}

void NullAudioBackend::Stop(int voice)
{
    if (Voice* v = Find(voice))
    {
        v->Remaining = 0.0f;
        v->Looping = false;
        v->OneShots.fill(0.0f);
    }
}

bool NullAudioBackend::IsPlaying(int voice) const
{
    const Voice* v = Find(voice);
    if (!v)
    {
        return false;
    }
    return v->Looping || v->Remaining > 0.0f ||
           std::any_of(v->OneShots.begin(), v->OneShots.end(), [](float left) { return left > 0.0f; });
}

void NullAudioBackend::Update(int voice, const AudioVoiceSettings& settings)
{
    if (Voice* v = Find(voice))
    {
        v->Settings = settings;
    }
}

void NullAudioBackend::SetListener(const glm::vec3& position, const glm::quat& rotation)
{
    m_ListenerPosition = position;
}

void NullAudioBackend::Advance(float seconds)
{
    for (Voice& v : m_Voices)
    {
        if (!v.Used)
        {
            continue;
        }
        v.Remaining = std::max(0.0f, v.Remaining - seconds);
        for (float& left : v.OneShots)
        {
            left = std::max(0.0f, left - seconds);
        }
    }
}

const AudioVoiceSettings* NullAudioBackend::VoiceSettings(int voice) const
{
    const Voice* v = Find(voice);
    return v ? &v->Settings : nullptr;
}

} // namespace Engine
