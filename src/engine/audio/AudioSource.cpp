/*
 * Holds one emitter's settings and passes them to the backend voice it owns while enabled.
 * OnEnable obtains the voice and OnDisable gives it back; setters used outside that span only
 * store their value, which goes out with a later play. Settings reach the backend through
 * VoiceSettings, which adds the instance id and the transform's current position.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Engine
{

void AudioSource::SetVolume(float volume)
{
    m_Settings.Volume = std::clamp(volume, 0.0f, 1.0f);
    Changed();
}

void AudioSource::SetPitch(float pitch)
{
    // Stored as given; the mixer and the ducking timer each apply their own bounds when they use
    // it.
    m_Settings.Pitch = pitch;
    Changed();
}

void AudioSource::SetLoop(bool loop)
{
    m_Settings.Loop = loop;
    Changed();
}

void AudioSource::SetSpatial(bool spatial)
{
    m_Settings.Spatial = spatial;
    Changed();
}

void AudioSource::SetMinDistance(float distance)
{
    m_Settings.MinDistance = std::max(distance, 0.0f);
    Changed();
}

void AudioSource::SetMaxDistance(float distance)
{
    m_Settings.MaxDistance = std::max(distance, 0.0f);
    Changed();
}

void AudioSource::SetRollOff(AudioRollOff rollOff)
{
    m_Settings.RollOff = rollOff;
    Changed();
}

AudioVoiceSettings AudioSource::VoiceSettings() const
{
    AudioVoiceSettings settings = m_Settings;
    settings.SourceId = InstanceId();
    settings.Position = GetTransform().Position();
    return settings;
}

void AudioSource::Changed()
{
    if (m_System && m_Voice >= 0)
    {
        m_System->GetBackend().Update(m_Voice, VoiceSettings());
    }
}

void AudioSource::SyncVoice()
{
    // A voice of 0 or more implies that OnEnable has set m_System, so the pointer needs no test of
    // its own. Sources that are 2D or not sounding cost no update.
    if (m_Settings.Spatial && m_Voice >= 0 && m_System->GetBackend().IsPlaying(m_Voice))
    {
        m_System->GetBackend().Update(m_Voice, VoiceSettings());
    }
}

void AudioSource::Play()
{
    if (!m_System)
    {
        Log::Warning("AudioSource: can't play on a disabled source: " + Owner().Name());
        return;
    }
    if (m_Clip)
    {
        m_System->GetBackend().Play(m_Voice, m_Clip, VoiceSettings());
        // Pitch goes along because it changes how long the clip sounds, and so how long it may
        // hold the music down.
        m_System->OnClipStarted(*m_Clip, m_Settings.Pitch);
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale)
{
    if (!m_System)
    {
        Log::Warning("AudioSource: can't play on a disabled source: " + Owner().Name());
        return;
    }
    if (clip)
    {
        m_System->GetBackend().PlayOneShot(m_Voice, clip, VoiceSettings(), volumeScale);
        m_System->OnClipStarted(*clip, m_Settings.Pitch);
    }
}

void AudioSource::Stop()
{
    if (m_System)
    {
        m_System->GetBackend().Stop(m_Voice);
    }
}

bool AudioSource::IsPlaying() const
{
    return m_System && m_System->GetBackend().IsPlaying(m_Voice);
}

void AudioSource::OnEnable()
{
    m_System = &AudioSystem::Get();
    m_Voice = m_System->Register(*this);
    // Comes last, since Play needs both the system and the voice.
    if (m_PlayOnEnable)
    {
        Play();
    }
}

void AudioSource::OnDisable()
{
    if (m_System)
    {
        // The voice number is needed here, so it is reset only afterwards; -1 then turns Changed
        // and SyncVoice into no-ops.
        m_System->Unregister(*this, m_Voice);
    }
    m_System = nullptr;
    m_Voice = -1;
}

} // namespace Engine
