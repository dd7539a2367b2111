#pragma once
// What every input source reported for the current frame, added together: named axes and buttons
// (scripted input), raw keys, controller buttons and analogue axes, and the primary pointer. The
// binding table turns the raw part into named values afterwards.

#include "engine/input/GamepadButton.h"
#include "engine/input/Key.h"
#include "engine/input/PointerState.h"

#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class InputFrame
{
public:
    void AddAxis(std::string_view name, float value);
    void PressButton(std::string_view name);
    void PressKey(Key key) { m_Keys.set(static_cast<size_t>(key)); }
    void PressPad(GamepadButton button) { m_Pad.set(static_cast<size_t>(button)); }
    void AddDeviceAxis(DeviceAxis axis, float value) { m_DeviceAxes[static_cast<size_t>(axis)] += value; }
    // Held adds up as "any source holds it"; deltas add; the position is the last holder's.
    // touch: the pointer is a finger on a touch screen.
    void AddPointer(bool held, const glm::vec2& position, const glm::vec2& delta, bool touch = false);

    // Wheel steps (y up: away from the user); they add.
    void AddScroll(const glm::vec2& steps) { m_Scroll += steps; }
    // Text typed this frame (UTF-8, committed by the keyboard or an input method); it adds.
    void AddText(std::string_view utf8) { m_Text.append(utf8); }
    // Text an input method is composing, not committed yet; the last report wins.
    void SetComposition(std::string_view utf8)
    {
        m_Composition.assign(utf8);
        m_HasComposition = true;
    }

    // Zeroes every value and keeps the names, so the next frame allocates nothing.
    void Clear();

    float NamedAxis(std::string_view name) const;
    bool NamedButton(std::string_view name) const;
    const std::vector<std::string>& AxisNames() const { return m_AxisNames; }
    const std::vector<std::string>& ButtonNames() const { return m_ButtonNames; }
    bool KeyHeld(Key key) const { return m_Keys.test(static_cast<size_t>(key)); }
    const std::bitset<KeyCount>& Keys() const { return m_Keys; }
    bool PadHeld(GamepadButton button) const { return m_Pad.test(static_cast<size_t>(button)); }
    bool AnyPadHeld() const { return m_Pad.any(); }
    const std::bitset<GamepadButtonCount>& Pad() const { return m_Pad; }
    float DeviceAxisValue(DeviceAxis axis) const { return m_DeviceAxes[static_cast<size_t>(axis)]; }
    const PointerState& Pointer() const { return m_Pointer; }
    const glm::vec2& Scroll() const { return m_Scroll; }
    const std::string& Text() const { return m_Text; }
    const std::string& Composition() const { return m_Composition; }
    // Some source reported the composition this frame (an empty one ends it).
    bool HasComposition() const { return m_HasComposition; }

private:
    static int Find(const std::vector<std::string>& names, std::string_view name);

    std::vector<std::string> m_AxisNames;
    std::vector<float> m_AxisValues;
    std::vector<std::string> m_ButtonNames;
    std::vector<char> m_ButtonValues;
    std::bitset<KeyCount> m_Keys;
    std::bitset<GamepadButtonCount> m_Pad;
    std::array<float, DeviceAxisCount> m_DeviceAxes{};
    PointerState m_Pointer;
    glm::vec2 m_Scroll{0.0f};
    std::string m_Text;
    std::string m_Composition;
    bool m_HasComposition = false;
};

} // namespace Engine
