#pragma once
// How an active ability gets stopped: only by code, tried every physics step, or by the player's
// buttons (pressed or released this frame).

#include <cstdint>

enum class AbilityStopType : int32_t
{
    Manual = 0,
    Automatic = 1,
    ButtonDown = 2,
    ButtonUp = 3,
};
