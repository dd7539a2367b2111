#pragma once
// How an ability gets started: only by code, tried every physics step, or by the player's buttons
// (pressed this frame, or held).

#include <cstdint>

enum class AbilityStartType : int32_t
{
    Manual = 0,
    Automatic = 1,
    ButtonDown = 2,
    ButtonDownContinuous = 3,
};
