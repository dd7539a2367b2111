#pragma once
// The data of a lava map: the map's scene, title and music, and how long its lava takes to rise.

#include "framework/Maps/MapData.h"

#include <cstdint>

class LavaMapData : public Framework::Maps::MapData
{
public:
    static constexpr int32_t DefaultLavaMovementDuration = 30;

    // Whole seconds from the lava spawn point to the end point.
    int32_t LavaMovementDuration() const { return m_LavaMovementDuration; }
    void SetLavaMovementDuration(int32_t seconds) { m_LavaMovementDuration = seconds; }
    // The HUD counts the lava's rise down.
    int32_t TimerSeconds() const override { return m_LavaMovementDuration; }

private:
    int32_t m_LavaMovementDuration = DefaultLavaMovementDuration;
};
