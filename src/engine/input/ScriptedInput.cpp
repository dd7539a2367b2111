/*
 * Keeps the state a script has set and replays it into the frame at each Poll. Held values persist
 * between polls, while taps, motion, scroll and text are pending amounts that Poll delivers once
 * and then clears. Setters only change this state, so nothing reaches a frame until the next Poll.
 */
#include "engine/input/ScriptedInput.h"

namespace Engine
{

void ScriptedInput::Poll(InputFrame& frame)
{
    for (const Axis& axis : m_Axes)
    {
        // Values add up in the frame, so a zero would change nothing.
        if (axis.Value != 0.0f)
        {
            frame.AddAxis(axis.Name, axis.Value);
        }
    }
    for (Button& button : m_Buttons)
    {
        if (button.Held || button.Tapped)
        {
            frame.PressButton(button.Name);
        }
        // Clearing the tap leaves Held alone, so tapping a button that is already held doesn't
        // release it.
        button.Tapped = false;
    }
    for (size_t i = 0; i < KeyCount; ++i)
    {
        if (m_Keys.test(i) || m_TappedKeys.test(i))
        {
            frame.PressKey(static_cast<Key>(i));
        }
    }
    // Cleared after the loop has read it; the held keys in m_Keys go on to the next frame.
    m_TappedKeys.reset();
    for (size_t i = 0; i < GamepadButtonCount; ++i)
    {
        if (m_Pad.test(i) || m_TappedPad.test(i))
        {
            frame.PressPad(static_cast<GamepadButton>(i));
        }
    }
    m_TappedPad.reset();
    for (size_t i = 0; i < DeviceAxisCount; ++i)
    {
        if (m_DeviceAxes[i] != 0.0f)
        {
            frame.AddDeviceAxis(static_cast<DeviceAxis>(i), m_DeviceAxes[i]);
        }
    }
    // A script that never touched the pointer leaves the mouse's where it is.
    if (m_PointerUsed || m_PendingDelta != glm::vec2(0.0f))
    {
        frame.AddPointer(m_PointerHeld, m_PointerPosition, m_PendingDelta, m_PointerTouch);
    }
    m_PendingDelta = glm::vec2(0.0f);
    frame.AddScroll(m_PendingScroll);
    m_PendingScroll = glm::vec2(0.0f);
    if (!m_PendingText.empty())
    {
        frame.AddText(m_PendingText);
        m_PendingText.clear();
    }
    // A flag decides here, not the text's length, because an empty composition is itself a report:
    // it ends the composing.
    if (m_ComposePending)
    {
        frame.SetComposition(m_PendingComposition);
        m_ComposePending = false;
    }
}

void ScriptedInput::SetAxis(std::string_view name, float value)
{
    for (Axis& axis : m_Axes)
    {
        if (axis.Name == name)
        {
            axis.Value = value;
            return;
        }
    }
    m_Axes.push_back({std::string(name), value});
}

// Adds an unknown name as a released button. The reference points into m_Buttons and is good only
// until another new name makes the vector grow.
ScriptedInput::Button& ScriptedInput::FindButton(std::string_view name)
{
    for (Button& button : m_Buttons)
    {
        if (button.Name == name)
        {
            return button;
        }
    }
    m_Buttons.push_back({std::string(name), false, false});
    return m_Buttons.back();
}

void ScriptedInput::Press(std::string_view name) { FindButton(name).Held = true; }
void ScriptedInput::Release(std::string_view name) { FindButton(name).Held = false; }
void ScriptedInput::Tap(std::string_view name) { FindButton(name).Tapped = true; }
void ScriptedInput::PressKey(Key key) { m_Keys.set(static_cast<size_t>(key)); }
void ScriptedInput::ReleaseKey(Key key) { m_Keys.reset(static_cast<size_t>(key)); }
void ScriptedInput::TapKey(Key key) { m_TappedKeys.set(static_cast<size_t>(key)); }

void ScriptedInput::SetPointer(bool held, const glm::vec2& position, bool touch)
{
    m_PointerHeld = held;
    m_PointerTouch = touch;
    m_PointerPosition = position;
    // From now on the pointer is reported every frame, even when not held, until Reset.
    m_PointerUsed = true;
}

// Axis and button entries stay in their lists with neutral values, so later calls with the same
// names reuse them.
void ScriptedInput::Reset()
{
    for (Axis& axis : m_Axes)
    {
        axis.Value = 0.0f;
    }
    for (Button& button : m_Buttons)
    {
        button.Held = false;
        button.Tapped = false;
    }
    m_Keys.reset();
    m_TappedKeys.reset();
    m_Pad.reset();
    m_TappedPad.reset();
    m_DeviceAxes.fill(0.0f);
    m_PendingScroll = glm::vec2(0.0f);
    m_PendingText.clear();
    m_PointerHeld = false;
    m_PointerUsed = false;
    m_PointerTouch = false;
    m_PendingDelta = glm::vec2(0.0f);
}

} // namespace Engine
