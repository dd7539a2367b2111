#pragma once
// Game-controller buttons and analogue axes by position (south = the bottom face button), as the
// binding table names them.

#include <cstddef>

namespace Engine
{

enum class GamepadButton
{
    South, East, West, North,
    LeftShoulder, RightShoulder, Back, Start, LeftStick, RightStick,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    Count
};

constexpr size_t GamepadButtonCount = static_cast<size_t>(GamepadButton::Count);

// Analogue inputs an axis can read besides keys. Values follow the game's axes: right and up positive.
enum class DeviceAxis
{
    MouseX,         // pixels moved this frame
    MouseY,
    LeftStickX,     // -1..1
    LeftStickY,
    RightStickX,
    RightStickY,
    Count
};

constexpr size_t DeviceAxisCount = static_cast<size_t>(DeviceAxis::Count);

} // namespace Engine
