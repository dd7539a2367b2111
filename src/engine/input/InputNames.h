#pragma once
// Names of keys and controller buttons: a stable one to store a binding under ("LeftShift",
// "South") and a short one to show a player ("Left Shift", "A").

#include "engine/input/GamepadButton.h"
#include "engine/input/Key.h"

#include <optional>
#include <string_view>

namespace Engine
{

class InputNames
{
public:
    static std::string_view KeyName(Key key);
    static std::string_view KeyLabel(Key key);
    static std::optional<Key> ParseKey(std::string_view name);

    static std::string_view PadName(GamepadButton button);
    // As the common controllers print them (Xbox letters for the face buttons).
    static std::string_view PadLabel(GamepadButton button);
    static std::optional<GamepadButton> ParsePad(std::string_view name);
};

} // namespace Engine
