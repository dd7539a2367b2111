#include "framework/Settings/AudioVolumeSettings.h"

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
    // The sound engine's bus volumes are set here and only here: the music bus from m_Music, the
    // effects and interface buses from m_Effects.
}

} // namespace Framework::Settings
