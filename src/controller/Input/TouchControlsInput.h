#pragma once
// The player's input as the game reads it: the on-screen stick, look area and buttons of the touch
// controls. They feed the engine's input under the game's axis and button names, so the reads
// PlayerInput makes by default already ask for exactly those values.

#include "controller/Input/PlayerInput.h"

class TouchControlsInput : public PlayerInput
{
};
