#pragma once
// Holds the player's settings for the run: reads them from the save when created, puts them into
// effect at once (sound, controls, camera, window, language, the lava's look) and keeps each change
// in the save. Tells its listeners after every change.

#include "framework/Settings/AudioVolumeSettings.h"
#include "framework/Settings/GameSettings.h"
#include "kitbase/Events/ListenerList.h"
#include "kitbase/Singletons/Singleton.h"

namespace Framework::Settings
{

class GameSettingsManager final : public Kitbase::Singleton<GameSettingsManager>
{
public:
    const GameSettings& Current() const { return m_Current; }
    const AudioVolumeSettings& Volumes() const { return m_Volumes; }

    // Puts settings into effect and saves them.
    void Change(const GameSettings& settings);
    void ResetToDefaults();

    // After every change, with the settings now in effect.
    Kitbase::ListenerList<>& OnChanged() { return m_OnChanged; }

    // Whether the lava and the danger cues take the colours that read for red-green colour blindness.
    bool ColourBlindSafe() const { return m_Current.ColourBlindSafe; }

protected:
    void OnCreate() override;
    // The camera rig may come and go (and sets its own field of view when it is made): keep it ours.
    void OnUpdate() override;

private:
    // first: at start-up, where a language given on the command line stays.
    void Apply(bool first);
    void ApplyFieldOfView() const;

    GameSettings m_Current;
    AudioVolumeSettings m_Volumes;
    Kitbase::ListenerList<> m_OnChanged;
    bool m_AppliedFullscreen = false;
};

} // namespace Framework::Settings
