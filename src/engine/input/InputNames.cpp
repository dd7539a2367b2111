/*
 * Translates keys and controller buttons to names and labels and back through two constant tables.
 * The row index is the enumerator's value, so going from a value to text is an array access, while
 * parsing is a linear search that casts the matching index back. The returned views point at
 * string literals and stay valid for the whole run.
 */
#include "engine/input/InputNames.h"

#include <array>

namespace Engine
{
namespace
{
// Name is the text that parsing accepts; Label is for display alone and is never searched.
struct Named
{
    std::string_view Name;
    std::string_view Label;
};

// In the enumerations' order.
constexpr std::array<Named, KeyCount> Keys{{
    {"A", "A"}, {"B", "B"}, {"C", "C"}, {"D", "D"}, {"E", "E"}, {"F", "F"}, {"G", "G"}, {"H", "H"},
    {"I", "I"}, {"J", "J"}, {"K", "K"}, {"L", "L"}, {"M", "M"}, {"N", "N"}, {"O", "O"}, {"P", "P"},
    {"Q", "Q"}, {"R", "R"}, {"S", "S"}, {"T", "T"}, {"U", "U"}, {"V", "V"}, {"W", "W"}, {"X", "X"},
    {"Y", "Y"}, {"Z", "Z"},
    {"Num0", "0"}, {"Num1", "1"}, {"Num2", "2"}, {"Num3", "3"}, {"Num4", "4"}, {"Num5", "5"},
    {"Num6", "6"}, {"Num7", "7"}, {"Num8", "8"}, {"Num9", "9"},
    {"Space", "Space"}, {"Escape", "Esc"}, {"Enter", "Enter"}, {"Tab", "Tab"}, {"Backspace", "Backspace"},
    {"LeftShift", "Left Shift"}, {"RightShift", "Right Shift"}, {"LeftCtrl", "Left Ctrl"},
    {"RightCtrl", "Right Ctrl"}, {"LeftAlt", "Left Alt"}, {"RightAlt", "Right Alt"},
    {"Up", "Up"}, {"Down", "Down"}, {"Left", "Left"}, {"Right", "Right"},
    {"F1", "F1"}, {"F2", "F2"}, {"F3", "F3"}, {"F4", "F4"}, {"F5", "F5"}, {"F6", "F6"},
    {"F7", "F7"}, {"F8", "F8"}, {"F9", "F9"}, {"F10", "F10"}, {"F11", "F11"}, {"F12", "F12"},
    {"Home", "Home"}, {"End", "End"}, {"Delete", "Delete"},
}};

// Rows follow GamepadButton's order; a row moved here would rename one button and parse as
// another.
constexpr std::array<Named, GamepadButtonCount> Pads{{
    {"South", "A"}, {"East", "B"}, {"West", "X"}, {"North", "Y"},
    {"LeftShoulder", "LB"}, {"RightShoulder", "RB"}, {"Back", "Back"}, {"Start", "Start"},
    {"LeftStick", "L3"}, {"RightStick", "R3"},
    {"DPadUp", "D-pad Up"}, {"DPadDown", "D-pad Down"}, {"DPadLeft", "D-pad Left"}, {"DPadRight", "D-pad Right"},
}};

// The enumeration can't be deduced from the arguments, so callers spell it out. The match is exact
// and case-sensitive: "Num0" is row 26 and becomes Key::Num0, while "num0" gives nullopt.
template <class T, size_t N> std::optional<T> Find(const std::array<Named, N>& table, std::string_view name)
{
    for (size_t i = 0; i < N; ++i)
    {
        if (table[i].Name == name)
        {
            return static_cast<T>(i);
        }
    }
    return std::nullopt;
}

// The row of a table for one key or button; an empty row for a value past the table.
template <class T, size_t N> Named Row(const std::array<Named, N>& table, T value)
{
    const size_t index = static_cast<size_t>(value);
    return index < N ? table[index] : Named{};
}
} // namespace

// Gives an empty view for Key::Count, whose index equals the table's size.
std::string_view InputNames::KeyName(Key key)
{
    return Row(Keys, key).Name;
}

std::string_view InputNames::KeyLabel(Key key)
{
    return Row(Keys, key).Label;
}

std::optional<Key> InputNames::ParseKey(std::string_view name)
{
    return Find<Key>(Keys, name);
}

std::string_view InputNames::PadName(GamepadButton button)
{
    return Row(Pads, button).Name;
}

std::string_view InputNames::PadLabel(GamepadButton button)
{
    return Row(Pads, button).Label;
}

// Takes the stored name, not the label: "South" parses, but its label "A" doesn't.
std::optional<GamepadButton> InputNames::ParsePad(std::string_view name)
{
    return Find<GamepadButton>(Pads, name);
}

} // namespace Engine
