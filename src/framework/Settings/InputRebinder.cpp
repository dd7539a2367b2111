/*
 * Checks the wanted key or button against the reserved ones, then lets Rebind put it into the
 * caller's binding table. Every refusal comes before the first write, so a refused or cancelled
 * call leaves the table as it was. Nothing is saved here: the caller gets the changed table, the
 * outcome and a sentence for the player.
 */
#include "framework/Settings/InputRebinder.h"

#include "engine/input/InputNames.h"
#include "framework/Settings/GameSettings.h"

#include <algorithm>

namespace Framework::Settings
{
namespace
{
template <class T> bool Contains(const std::vector<T>& values, T value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

const char* MovementName(std::string_view axis)
{
    return axis == "Horizontal" || axis == "Vertical" ? "moving" : "looking";
}

// The action gets value alone; another action holding it takes the action's old first value.
template <class T>
InputRebinder::Result Rebind(Engine::InputBindings& bindings, std::string_view action, T value,
                             std::vector<T> Engine::ButtonBinding::*list, std::string_view label)
{
    InputRebinder::Result result;
    Engine::ButtonBinding* target = bindings.FindButton(action);
    if (!target)
    {
        result.Message = "There is no action " + std::string(action);
        return result;
    }
    std::vector<T>& own = target->*list;
    Engine::ButtonBinding* holder = nullptr;
    for (Engine::ButtonBinding& button : bindings.Buttons)
    {
        // The action itself is passed over, so giving it a key it already has counts as Bound and
        // drops its other keys.
        if (&button != target && Contains(button.*list, value))
        {
            holder = &button;
        }
    }
    const std::vector<std::string>& rebindable = GameSettings::RebindableActions();
    // The player could not give an action outside the rebindable list another key, so such an
    // action keeps the one it has.
    if (holder && std::find(rebindable.begin(), rebindable.end(), holder->Name) == rebindable.end())
    {
        result.Message = std::string(label) + " is taken by " + holder->Name;
        return result;
    }
    // A copy, since the next line overwrites the list whose first value the swap still needs.
    const std::vector<T> old = own;
    own = {value};
    if (holder)
    {
        std::vector<T>& theirs = holder->*list;
        // With Jump on Space and Crouch on C, say, binding Jump to C leaves Crouch on Space. If
        // the action had nothing to give, value replaces itself and the erase below takes it from
        // the holder.
        std::replace(theirs.begin(), theirs.end(), value, old.empty() ? value : old.front());
        theirs.erase(std::remove(theirs.begin(), theirs.end(), value), theirs.end());
        result.What = InputRebinder::Outcome::Swapped;
        result.Other = holder->Name;
        result.Message = std::string(label) + " now " + GameSettings::ActionLabel(action) + "; " +
                         GameSettings::ActionLabel(holder->Name) + " took the old one";
        return result;
    }
    result.What = InputRebinder::Outcome::Bound;
    result.Message = std::string(label) + " now " + GameSettings::ActionLabel(action);
    return result;
}
} // namespace

InputRebinder::Result InputRebinder::BindKey(Engine::InputBindings& bindings, std::string_view action, Engine::Key key)
{
    const std::string label(Engine::InputNames::KeyLabel(key));
    if (key == Engine::Key::Escape)
    {
        return {Outcome::Cancelled, {}, "Kept as it was"};
    }
    // Enter presses the menus' buttons and Tab is kept for them too.
    if (key == Engine::Key::Enter || key == Engine::Key::Tab)
    {
        return {Outcome::Refused, {}, label + " is kept for the menus"};
    }
    for (const Engine::AxisBinding& axis : bindings.Axes)
    {
        // The movement keys sit in Axes, which Rebind does not search, so they have to be caught
        // here.
        if (Contains(axis.Positive, key) || Contains(axis.Negative, key))
        {
            return {Outcome::Refused, {}, label + " is kept for " + MovementName(axis.Name)};
        }
    }
    return Rebind(bindings, action, key, &Engine::ButtonBinding::Keys, label);
}

InputRebinder::Result InputRebinder::BindPad(Engine::InputBindings& bindings, std::string_view action,
                                             Engine::GamepadButton button)
{
    const std::string label(Engine::InputNames::PadLabel(button));
    // Start opens the pause screen.
    if (button == Engine::GamepadButton::Start)
    {
        return {Outcome::Refused, {}, label + " is kept for pausing"};
    }
    return Rebind(bindings, action, button, &Engine::ButtonBinding::Pad, label);
}

} // namespace Framework::Settings
