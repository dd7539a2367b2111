#pragma once
// Input driven by code: tests and autoplay set axes and press or release buttons, keys and the
// pointer, and the values are reported every frame until changed. Taps last exactly one frame.

#include "engine/input/InputSource.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class ScriptedInput : public InputSource
{
public:
    const char* Name() const override { return "scripted"; }
    void Poll(InputFrame& frame) override;

    // Held at this value until set again (0 releases the axis).
    void SetAxis(std::string_view name, float value);
    // Held from the next frame until Release.
    void Press(std::string_view name);
    void Release(std::string_view name);
    // Held for the next frame only.
    void Tap(std::string_view name);
    void PressKey(Key key);
    void ReleaseKey(Key key);
    void TapKey(Key key);
    // A controller's button, held until released or for the next frame only.
    void PressPad(GamepadButton button) { m_Pad.set(static_cast<size_t>(button)); }
    void ReleasePad(GamepadButton button) { m_Pad.reset(static_cast<size_t>(button)); }
    void TapPad(GamepadButton button) { m_TappedPad.set(static_cast<size_t>(button)); }
    // A controller's stick or the mouse's motion, held at this value until set again.
    void SetDeviceAxis(DeviceAxis axis, float value) { m_DeviceAxes[static_cast<size_t>(axis)] = value; }
    // touch: held as a finger on a touch screen would hold it.
    void SetPointer(bool held, const glm::vec2& position, bool touch = false);
    // Moves the pointer by delta during the next frame.
    void MovePointer(const glm::vec2& delta) { m_PendingDelta += delta; }
    // Wheel steps during the next frame.
    void Scroll(const glm::vec2& steps) { m_PendingScroll += steps; }
    // Text typed during the next frame (UTF-8).
    void TypeText(std::string_view utf8) { m_PendingText.append(utf8); }
    // An input method's composition reported during the next frame (empty: it ended).
    void Compose(std::string_view utf8)
    {
        m_PendingComposition.assign(utf8);
        m_ComposePending = true;
    }
    // Releases everything.
    void Reset();

private:
    struct Axis
    {
        std::string Name;
        float Value;
    };
    struct Button
    {
        std::string Name;
        bool Held;
        bool Tapped;
    };

    Button& FindButton(std::string_view name);

    std::vector<Axis> m_Axes;
    std::vector<Button> m_Buttons;
    std::bitset<KeyCount> m_Keys;
    std::bitset<KeyCount> m_TappedKeys;
    std::bitset<GamepadButtonCount> m_Pad;
    std::bitset<GamepadButtonCount> m_TappedPad;
    std::array<float, DeviceAxisCount> m_DeviceAxes{};
    bool m_PointerHeld = false;
    bool m_PointerUsed = false;
    bool m_PointerTouch = false;
    glm::vec2 m_PointerPosition{0.0f};
    glm::vec2 m_PendingDelta{0.0f};
    glm::vec2 m_PendingScroll{0.0f};
    std::string m_PendingText;
    std::string m_PendingComposition;
    bool m_ComposePending = false;
};

} // namespace Engine
