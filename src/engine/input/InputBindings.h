#pragma once
// The binding table: which keys, controller buttons and analogue inputs feed each named axis and
// button. Plain data, so the game can show it, change it and store it.

#include "engine/input/GamepadButton.h"
#include "engine/input/Key.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

struct DeviceAxisBinding
{
    DeviceAxis Axis;
    // Multiplies the device value (mouse: per pixel; sticks: per full deflection).
    float Scale = 1.0f;
};

struct AxisBinding
{
    std::string Name;
    std::vector<Key> Positive;
    std::vector<Key> Negative;
    std::vector<DeviceAxisBinding> Devices;
    // Movement axes stay within -1..1 however many sources add to them; look axes are not limited.
    bool Clamped = true;
    // Units per second GetAxis moves toward the raw value; 0 means GetAxis is the raw value.
    float Smoothing = 0.0f;
};

struct ButtonBinding
{
    std::string Name;
    std::vector<Key> Keys;
    std::vector<GamepadButton> Pad;
};

struct InputBindings
{
    std::vector<AxisBinding> Axes;
    std::vector<ButtonBinding> Buttons;

    // WASD/arrows and the left stick move, mouse and right stick look; Space Jump, C/Ctrl Crouch,
    // Shift Sprint, E Interact, F Push, 1 to 7 the power-ups (pad: d-pad, Y, right stick, Back).
    static InputBindings Defaults();

    // The button binding of that name, or nullptr.
    ButtonBinding* FindButton(std::string_view name);
    const ButtonBinding* FindButton(std::string_view name) const;
};

} // namespace Engine
