#pragma once
// A sound emitter on a scene object: its clip, level, pitch, looping, and how far it carries (2D, or
// 3D at its transform's position with a max distance and roll-off). Plays through the audio system.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoiceSettings.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Engine
{

class AudioSystem;

class AudioSource : public Component
{
public:
    const std::shared_ptr<const AudioClip>& Clip() const { return m_Clip; }
    // Takes effect at the next Play; what plays now goes on.
    void SetClip(std::shared_ptr<const AudioClip> clip) { m_Clip = std::move(clip); }

    float Volume() const { return m_Settings.Volume; }
    void SetVolume(float volume);
    float Pitch() const { return m_Settings.Pitch; }
    void SetPitch(float pitch);
    bool Loop() const { return m_Settings.Loop; }
    void SetLoop(bool loop);
    bool Spatial() const { return m_Settings.Spatial; }
    void SetSpatial(bool spatial);
    float MinDistance() const { return m_Settings.MinDistance; }
    void SetMinDistance(float distance);
    // Beyond it a linear source is silent and an inverse one stops getting quieter.
    float MaxDistance() const { return m_Settings.MaxDistance; }
    void SetMaxDistance(float distance);
    AudioRollOff RollOff() const { return m_Settings.RollOff; }
    void SetRollOff(AudioRollOff rollOff);
    bool PlayOnEnable() const { return m_PlayOnEnable; }
    void SetPlayOnEnable(bool play) { m_PlayOnEnable = play; }

    // Plays the clip from its start, replacing what the source plays (not its one-shots).
    void Play();
    // Plays clip once on top of whatever the source plays, at Volume() * volumeScale.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);
    // Stops the clip and the one-shots.
    void Stop();
    bool IsPlaying() const;

    // Settings as the backend gets them, with the transform's current position.
    AudioVoiceSettings VoiceSettings() const;
    // The audio system pushes the pose of a moving spatial source once per frame.
    void SyncVoice();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();

    std::shared_ptr<const AudioClip> m_Clip;
    AudioVoiceSettings m_Settings;
    bool m_PlayOnEnable = false;
    AudioSystem* m_System = nullptr;
    int m_Voice = -1;
};

} // namespace Engine
