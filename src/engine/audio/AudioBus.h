#pragma once
// The mixer's groups of sound, each with its own volume: the music, the world's effects and the
// interface's clicks. A clip belongs to one bus, named in the game's sound list.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace Engine
{

enum class AudioBus
{
    Music,
    Effects,
    Interface,
};

inline constexpr size_t AudioBusCount = 3;

// One gain per bus, indexed by the bus.
using AudioBusGains = std::array<float, AudioBusCount>;

inline constexpr std::string_view AudioBusName(AudioBus bus)
{
    switch (bus)
    {
    case AudioBus::Music:
        return "Music";
    case AudioBus::Interface:
        return "Interface";
    case AudioBus::Effects:
        break;
    }
    return "Effects";
}

inline std::optional<AudioBus> ParseAudioBus(std::string_view name)
{
    for (AudioBus bus : {AudioBus::Music, AudioBus::Effects, AudioBus::Interface})
    {
        if (AudioBusName(bus) == name)
        {
            return bus;
        }
    }
    return std::nullopt;
}

} // namespace Engine
