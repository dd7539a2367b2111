#include "framework/Settings/AudioVolumeSettings.h"

#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioSystem.h"

#include <algorithm>

namespace Framework::Settings
{

void AudioVolumeSettings::Apply(float music, float effects)
{
    m_Music = std::clamp(music, 0.0f, 1.0f);
    m_Effects = std::clamp(effects, 0.0f, 1.0f);
    PushToEngine();
}

void AudioVolumeSettings::PushToEngine() const
{
    // The interface's clicks follow the effects: the settings offer two volumes, not three.
    Engine::AudioSystem& audio = Engine::AudioSystem::Get();
    audio.SetBusVolume(Engine::AudioBus::Music, m_Music);
    audio.SetBusVolume(Engine::AudioBus::Effects, m_Effects);
    audio.SetBusVolume(Engine::AudioBus::Interface, m_Effects);
}

} // namespace Framework::Settings
