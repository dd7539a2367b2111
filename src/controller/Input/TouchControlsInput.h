#pragma once
// The player's input as the game reads it: the on-screen stick, look area and buttons of the touch
// controls, published under the same axis and button names.

#include "controller/Input/PlayerInput.h"

class TouchControlsInput : public PlayerInput
{
protected:
    bool GetButtonInternal(std::string_view buttonName) const override;
    bool GetButtonDownInternal(std::string_view buttonName) const override;
    bool GetButtonUpInternal(std::string_view buttonName) const override;
    float GetAxisRawInternal(std::string_view axis) const override;
};
