/*
 * Accumulates one frame of input from several sources and answers lookups by name. Names and
 * values sit in parallel vectors, so a name's index in one is its value's index in the other, and
 * both must grow together. Sources add in any order between two calls of Clear, which zeroes the
 * values but leaves the names in their slots.
 */
#include "engine/input/InputFrame.h"

namespace Engine
{

int InputFrame::Find(const std::vector<std::string>& names, std::string_view name)
{
    for (size_t i = 0; i < names.size(); ++i)
    {
        if (names[i] == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Contributions sum without a limit: two sources adding 1 give 2.
void InputFrame::AddAxis(std::string_view name, float value)
{
    int slot = Find(m_AxisNames, name);
    if (slot < 0)
    {
        m_AxisNames.emplace_back(name);
        m_AxisValues.push_back(0.0f);
        slot = static_cast<int>(m_AxisNames.size()) - 1;
    }
    m_AxisValues[static_cast<size_t>(slot)] += value;
}

void InputFrame::PressButton(std::string_view name)
{
    int slot = Find(m_ButtonNames, name);
    if (slot < 0)
    {
        m_ButtonNames.emplace_back(name);
        m_ButtonValues.push_back(0);
        slot = static_cast<int>(m_ButtonNames.size()) - 1;
    }
    m_ButtonValues[static_cast<size_t>(slot)] = 1;
}

void InputFrame::AddPointer(bool held, const glm::vec2& position, const glm::vec2& delta, bool touch)
{
    // Touch sticks only when the finger is also holding; a hovering report can't set it.
    m_Pointer.Touch = m_Pointer.Touch || (held && touch);
    // A source that isn't holding can't move a held pointer: after a finger at (100, 200), an idle
    // mouse at (5, 5) changes nothing.
    if (held || !m_Pointer.Held)
    {
        m_Pointer.Position = position;
    }
    m_Pointer.Held = m_Pointer.Held || held;
    m_Pointer.Delta += delta;
}

void InputFrame::Clear()
{
    for (float& value : m_AxisValues)
    {
        value = 0.0f;
    }
    for (char& value : m_ButtonValues)
    {
        value = 0;
    }
    m_Keys.reset();
    m_Pad.reset();
    m_DeviceAxes.fill(0.0f);
    m_Scroll = glm::vec2(0.0f);
    // clear() keeps the capacity: typing allocates only when a frame brings more text than ever.
    m_Text.clear();
    // The composition text itself stays, so this flag tells whether it belongs to the current
    // frame.
    m_HasComposition = false;
    m_Pointer.Held = false;
    m_Pointer.Touch = false;
    m_Pointer.Delta = glm::vec2(0.0f);
}

float InputFrame::NamedAxis(std::string_view name) const
{
    int slot = Find(m_AxisNames, name);
    return slot < 0 ? 0.0f : m_AxisValues[static_cast<size_t>(slot)];
}

bool InputFrame::NamedButton(std::string_view name) const
{
    int slot = Find(m_ButtonNames, name);
    return slot >= 0 && m_ButtonValues[static_cast<size_t>(slot)] != 0;
}

} // namespace Engine
