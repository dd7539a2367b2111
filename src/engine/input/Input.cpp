/*
 * Merges the input sources into one snapshot per frame and answers queries from it until the next
 * poll. Poll sets the previous state aside, lets the sources fill m_Held, then works out a value
 * for each named axis and button from the binding table and from values the sources set by name.
 * The getters only read these results, so callers within a frame agree. Entries in m_Axes and
 * m_Buttons point into m_Bindings, so replacing the table must be followed by RebuildStates.
 */
#include "engine/input/Input.h"

#include "engine/input/ScriptedInput.h"
#include "engine/input/backend/SdlInputSources.h"
#include "engine/math/Math.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace Engine
{

Input::Input(InputBindings bindings) : m_Bindings(std::move(bindings))
{
    RebuildStates();
}

Input::~Input() = default;

// Exists is asked first so that Current is reached only with a runtime in place; callers must be
// ready for nullptr.
Input* Input::Find()
{
    return Runtime::Exists() ? Runtime::Current().GetSystem<Input>() : nullptr;
}

// The source belongs to m_Sources. The reference stays good as more are added, because the vector
// holds pointers and no source is removed before the Input goes.
ScriptedInput& Input::AddScripted()
{
    return AddSource<ScriptedInput>();
}

// Appends without looking for earlier ones, so call it once: contributions add up, and a second
// set would report the same devices again.
void Input::AddDesktopSources(bool captureMouse)
{
    m_PointerCaptured = captureMouse;
    m_Sources.push_back(SdlInputSources::CreateKeyboardMouse(captureMouse));
    m_Sources.push_back(SdlInputSources::CreateGamepad());
    m_Sources.push_back(SdlInputSources::CreateTouch());
}

void Input::SetPointerCaptured(bool captured)
{
    m_PointerCaptured = captured;
    for (const auto& source : m_Sources)
    {
        source->SetPointerCaptured(captured);
    }
}

// Named axes and buttons notice the change at the next Poll. A Jump held by Space alone then reads
// as released, and GetButtonUp is true for that frame.
void Input::SetTextInput(bool active, const glm::vec4& area)
{
    m_TextInput = active;
    if (!active)
    {
        // An edit that ends drops what the input method had not committed.
        m_Composition.clear();
    }
    for (const auto& source : m_Sources)
    {
        source->SetTextInput(active, area);
    }
}

void Input::SetBindings(InputBindings bindings)
{
    m_Bindings = std::move(bindings);
    // The assignment has freed the bindings the old entries point to. RebuildStates tests those
    // pointers for null but must not follow them.
    RebuildStates();
}

// Axes restart at zero, so smoothing begins again from the centre. Axis names without a binding
// are dropped here and join again through AdoptNewNames when a source reports them.
void Input::RebuildStates()
{
    // Keep the held flags of names that survive a rebind, so a held button does not re-press.
    std::vector<ButtonState> oldButtons = std::move(m_Buttons);
    m_Axes.clear();
    m_Buttons.clear();
    for (const AxisBinding& axis : m_Bindings.Axes)
    {
        m_Axes.push_back({axis.Name, &axis, 0.0f, 0.0f});
    }
    for (const ButtonBinding& button : m_Bindings.Buttons)
    {
        bool held = false;
        for (const ButtonState& old : oldButtons)
        {
            held = held || (old.Name == button.Name && old.Held);
        }
        // Both flags get the same value, so a rebind by itself shows neither a press nor a
        // release.
        m_Buttons.push_back({button.Name, &button, held, held});
    }
    for (const ButtonState& old : oldButtons)
    {
        // A null binding marks a name known only from a source; it is kept unless the new table
        // now defines it. A button that was bound and has left the table disappears.
        if (!old.Binding && !FindButton(old.Name))
        {
            m_Buttons.push_back({old.Name, nullptr, old.Held, old.WasHeld});
        }
    }
}

void Input::OnFrameBegin()
{
    Poll(Time::UnscaledDeltaTime());
}

void Input::Poll(float unscaledDelta)
{
    // These copies must come before m_Held is refilled. Taken afterwards they would equal the new
    // state, and no key, pad or pointer edge would ever show.
    m_PreviousKeys = m_Held.Keys();
    m_PreviousPad = m_Held.Pad();
    m_PreviousPointerHeld = m_Held.Pointer().Held;
    m_Held.Clear();
    for (const auto& source : m_Sources)
    {
        source->Poll(m_Held);
    }
    if (m_Held.HasComposition())
    {
        m_Composition.assign(m_Held.Composition());
    }
    else if (!m_Held.Text().empty())
    {
        // Committed text ends whatever was being composed.
        m_Composition.clear();
    }
    // Must run before the loops below: a new button joins as not held, so its first press counts
    // as GetButtonDown in this same poll.
    AdoptNewNames();

    for (AxisState& axis : m_Axes)
    {
        float raw = m_Held.NamedAxis(axis.Name);
        if (axis.Binding)
        {
            // The sum is clamped, not each part: D held with the stick at 0.5 gives 1.5, which
            // becomes 1. Names without a binding are neither clamped nor smoothed.
            raw += BoundAxisValue(*axis.Binding);
            if (axis.Binding->Clamped)
            {
                raw = std::clamp(raw, -1.0f, 1.0f);
            }
        }
        axis.Raw = raw;
        float smoothing = axis.Binding ? axis.Binding->Smoothing : 0.0f;
        if (smoothing <= 0.0f)
        {
            axis.Smoothed = raw;
            continue;
        }
        // Reversing direction starts from the centre, as a keyboard player expects.
        if (raw * axis.Smoothed < 0.0f)
        {
            axis.Smoothed = 0.0f;
        }
        // With smoothing 3 and a delta of 0.02 the value moves by at most 0.06. Going from 0.5 to
        // a raw -1, it drops to 0 and reaches -0.06 in one poll; on release the product above is
        // 0, so it eases back instead.
        axis.Smoothed = Math::MoveTowards(axis.Smoothed, raw, smoothing * unscaledDelta);
    }
    for (ButtonState& button : m_Buttons)
    {
        button.WasHeld = button.Held;
        button.Held = m_Held.NamedButton(button.Name) || (button.Binding && BoundButtonHeld(*button.Binding));
    }
}

void Input::AdoptNewNames()
{
    // A script may use names the table does not know; they join once and are tracked from then on.
    for (const std::string& name : m_Held.AxisNames())
    {
        if (!FindAxis(name))
        {
            m_Axes.push_back({name, nullptr, 0.0f, 0.0f});
        }
    }
    for (const std::string& name : m_Held.ButtonNames())
    {
        if (!FindButton(name))
        {
            m_Buttons.push_back({name, nullptr, false, false});
        }
    }
}

float Input::BoundAxisValue(const AxisBinding& binding) const
{
    float value = 0.0f;
    // While a text field has the keyboard, keys type; they do not also play.
    const bool keys = !m_TextInput;
    bool positive = std::any_of(binding.Positive.begin(), binding.Positive.end(), [&](Key key) { return m_Held.KeyHeld(key); });
    bool negative = std::any_of(binding.Negative.begin(), binding.Negative.end(), [&](Key key) { return m_Held.KeyHeld(key); });
    if (keys)
    {
        // Several keys for one direction count once, so D and Right together give 1, and opposite
        // keys cancel to 0.
        value += (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
    }
    for (const DeviceAxisBinding& device : binding.Devices)
    {
        value += m_Held.DeviceAxisValue(device.Axis) * device.Scale;
    }
    return value;
}

bool Input::BoundButtonHeld(const ButtonBinding& binding) const
{
    return (!m_TextInput &&
            std::any_of(binding.Keys.begin(), binding.Keys.end(), [&](Key key) { return m_Held.KeyHeld(key); })) ||
           std::any_of(binding.Pad.begin(), binding.Pad.end(), [&](GamepadButton pad) { return m_Held.PadHeld(pad); });
}

// Returns the first exact match. The pointer lasts only until m_Axes next grows or is rebuilt, so
// it must not be stored.
const Input::AxisState* Input::FindAxis(std::string_view name) const
{
    for (const AxisState& axis : m_Axes)
    {
        if (axis.Name == name)
        {
            return &axis;
        }
    }
    return nullptr;
}

const Input::ButtonState* Input::FindButton(std::string_view name) const
{
    for (const ButtonState& button : m_Buttons)
    {
        if (button.Name == name)
        {
            return &button;
        }
    }
    return nullptr;
}

// An unknown name reads as 0, not as an error, so a misspelt axis simply stays still; the button
// getters answer false in the same way.
float Input::GetAxis(std::string_view name) const
{
    const AxisState* axis = FindAxis(name);
    return axis ? axis->Smoothed : 0.0f;
}

float Input::GetAxisRaw(std::string_view name) const
{
    const AxisState* axis = FindAxis(name);
    return axis ? axis->Raw : 0.0f;
}

bool Input::GetButton(std::string_view name) const
{
    const ButtonState* button = FindButton(name);
    return button && button->Held;
}

bool Input::GetButtonDown(std::string_view name) const
{
    const ButtonState* button = FindButton(name);
    return button && button->Held && !button->WasHeld;
}

bool Input::GetButtonUp(std::string_view name) const
{
    const ButtonState* button = FindButton(name);
    return button && !button->Held && button->WasHeld;
}

} // namespace Engine
