#include "controller/Input/TouchControlsInput.h"

#include "engine/input/Input.h"

// The touch controls (stick, look area, buttons) feed the engine's input under the game's axis and
// button names, so the reads ask the input system for exactly those names.

bool TouchControlsInput::GetButtonInternal(std::string_view buttonName) const
{
    const Engine::Input* input = Engine::Input::Find();
    return input && input->GetButton(buttonName);
}

bool TouchControlsInput::GetButtonDownInternal(std::string_view buttonName) const
{
    const Engine::Input* input = Engine::Input::Find();
    return input && input->GetButtonDown(buttonName);
}

bool TouchControlsInput::GetButtonUpInternal(std::string_view buttonName) const
{
    const Engine::Input* input = Engine::Input::Find();
    return input && input->GetButtonUp(buttonName);
}

float TouchControlsInput::GetAxisRawInternal(std::string_view axis) const
{
    const Engine::Input* input = Engine::Input::Find();
    return input ? input->GetAxisRaw(axis) : 0.0f;
}
