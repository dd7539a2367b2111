#pragma once
// Gives an action the key or pad button the player pressed. A key another action has moves over and
// that action takes the first key this one had (a swap); keys the movement or the menus need are
// refused with the reason; Esc cancels.

#include "engine/input/InputBindings.h"

#include <string>
#include <string_view>

namespace Framework::Settings
{

class InputRebinder
{
public:
    enum class Outcome
    {
        Bound,     // the action now has the key, which nobody had
        Swapped,   // the action has the key; Other, which had it, took this action's old key
        Refused,   // nothing changed; Message says why
        Cancelled, // Esc: nothing changed
    };

    struct Result
    {
        Outcome What = Outcome::Refused;
        std::string Other;
        std::string Message;
    };

    static Result BindKey(Engine::InputBindings& bindings, std::string_view action, Engine::Key key);
    static Result BindPad(Engine::InputBindings& bindings, std::string_view action, Engine::GamepadButton button);
};

} // namespace Framework::Settings
