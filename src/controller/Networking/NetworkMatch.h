#pragma once
// The description of a match: which mode to play and who takes part, in spawn order.

#include "controller/Networking/NetworkActor.h"

#include <cstdint>
#include <vector>

class NetworkMatch
{
public:
    NetworkMatch(uint8_t modeIndex, std::vector<NetworkActor> actors)
        : m_ModeIndex(modeIndex), m_Actors(std::move(actors))
    {
    }

    uint8_t ModeIndex() const { return m_ModeIndex; }
    const std::vector<NetworkActor>& Actors() const { return m_Actors; }

private:
    uint8_t m_ModeIndex;
    std::vector<NetworkActor> m_Actors;
};
