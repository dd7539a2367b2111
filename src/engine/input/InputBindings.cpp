/*
 * Supplies the default binding table and looks up button bindings by name. Input takes the
 * defaults when it is built without a table, and matches the names exactly against those the game
 * asks for.
 */
#include "engine/input/InputBindings.h"

#include <algorithm>

namespace Engine
{

// The pointer leads into Buttons, so adding or removing entries can invalidate it. With duplicate
// names the first is found.
ButtonBinding* InputBindings::FindButton(std::string_view name)
{
    auto found = std::find_if(Buttons.begin(), Buttons.end(), [&](const ButtonBinding& button) { return button.Name == name; });
    return found == Buttons.end() ? nullptr : &*found;
}

const ButtonBinding* InputBindings::FindButton(std::string_view name) const
{
    // Casting const away is sound because the other overload only reads, and the result is const
    // again.
    return const_cast<InputBindings*>(this)->FindButton(name);
}

InputBindings InputBindings::Defaults()
{
    InputBindings bindings;
    // Fields run name, positive keys, negative keys, devices, clamped, smoothing. At 3 units per
    // second movement takes a third of a second to reach 1; 20 pixels of mouse motion give 2 at
    // once.
    bindings.Axes = {
        {"Horizontal", {Key::D, Key::Right}, {Key::A, Key::Left}, {{DeviceAxis::LeftStickX, 1.0f}}, true, 3.0f},
        {"Vertical", {Key::W, Key::Up}, {Key::S, Key::Down}, {{DeviceAxis::LeftStickY, 1.0f}}, true, 3.0f},
        {"Mouse X", {}, {}, {{DeviceAxis::MouseX, 0.1f}, {DeviceAxis::RightStickX, 1.5f}}, false, 0.0f},
        {"Mouse Y", {}, {}, {{DeviceAxis::MouseY, 0.1f}, {DeviceAxis::RightStickY, 1.5f}}, false, 0.0f},
    };
    // No key or pad button appears twice, so one press drives one named button; Start is left
    // unbound.
    bindings.Buttons = {
        {"Jump", {Key::Space}, {GamepadButton::South}},
        {"Crouch", {Key::C, Key::LeftCtrl, Key::RightCtrl}, {GamepadButton::East}},
        {"Sprint", {Key::LeftShift, Key::RightShift}, {GamepadButton::LeftStick, GamepadButton::LeftShoulder}},
        {"Interact", {Key::E}, {GamepadButton::West}},
        {"Push", {Key::F}, {GamepadButton::RightShoulder}},
        // The power-ups in their buttons' order: bat, booster, fishing rod, freezing, invisibility,
        // lightning, shield.
        {"PowerUp1", {Key::Num1}, {GamepadButton::DPadLeft}},
        {"PowerUp2", {Key::Num2}, {GamepadButton::DPadUp}},
        {"PowerUp3", {Key::Num3}, {GamepadButton::DPadRight}},
        {"PowerUp4", {Key::Num4}, {GamepadButton::DPadDown}},
        {"PowerUp5", {Key::Num5}, {GamepadButton::North}},
        {"PowerUp6", {Key::Num6}, {GamepadButton::RightStick}},
        {"PowerUp7", {Key::Num7}, {GamepadButton::Back}},
    };
    return bindings;
}

} // namespace Engine
