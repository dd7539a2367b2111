#pragma once
// Stand-in clips for tests that check which sound an event plays: a short silent clip under each
// name the game plays, registered only where the content has no file of that name.

#include "engine/audio/AudioSystem.h"

#include <string>
#include <string_view>
#include <vector>

namespace TestClips
{

inline const std::vector<std::string_view>& GameNames()
{
    static const std::vector<std::string_view> names{
        "Footstep1", "Footstep2", "Footstep3",  "Footstep4",     "Land",    "Push",     "Hit",        "Death",
        "Win",       "Lose",      "Coin",       "Click",         "FreezeCast", "FreezeHit", "Thaw",   "LightningCast",
        "Thunder",   "RodCast",   "RodHook",    "RodRelease",    "PowerUpStart", "PowerUpEnd", "ShieldUp", "ShieldDown",
        "MusicMenu", "MusicMap1", "MusicMap2",  "MusicMap3",     "MusicWin", "MusicLose",
        "Jump",      "LedgeGrab", "Climb",      "BatHit",        "Booster", "InvisibilityOn", "InvisibilityOff", "LavaBubbling",
        "UIClick",   "UIHover",   "CountdownBeep", "CountdownGo", "RewardCoin", "CoinPickup"};
    return names;
}

// seconds long at 22050 Hz, on the bus music names go to.
inline void Register(Engine::AudioSystem& audio, float seconds = 0.25f,
                     const std::vector<std::string_view>& names = GameNames())
{
    for (std::string_view name : names)
    {
        if (audio.Clips().Get(name))
        {
            continue;
        }
        Engine::AudioClipInfo info;
        if (name.starts_with("Music"))
        {
            info.Bus = Engine::AudioBus::Music;
            info.Priority = 10;
            info.DucksMusic = name == "MusicWin" || name == "MusicLose";
        }
        audio.Clips().Register(Engine::AudioClip::FromPcm16(
            std::string(name), 1, 22050, std::vector<int16_t>(static_cast<size_t>(seconds * 22050.0f)), info));
    }
}

} // namespace TestClips
