/*
 * Answers button and axis queries from the engine's input, and disables the component while its
 * character is dead. The header's public reads forward to the virtual methods here, which look the
 * input system up on every call and report an unpressed button or a zero axis when there is none.
 * SetListeners ties the death and revive handlers to the owner's events from creation to
 * destruction.
 */
#include "controller/Input/PlayerInput.h"

#include "controller/Events/CharacterEvents.h"
#include "engine/input/Input.h"
#include "kitbase/Events/EventHandler.h"

namespace
{
using DeathAction = Kitbase::Action<glm::vec3, glm::vec3, Engine::SceneObject*>;
}

glm::vec2 PlayerInput::ConsumeLookDelta()
{
    const glm::vec2 delta = m_LookDelta;
    m_LookDelta = glm::vec2(0.0f);
    return delta;
}

void PlayerInput::OnCreate()
{
    SetListeners(true);
}

void PlayerInput::OnDestroy()
{
    SetListeners(false);
}

void PlayerInput::SetListeners(bool add)
{
    // Both branches work on the same two bindings, so destruction removes exactly what creation
    // added. A new event needs a line in each branch.
    auto death = DeathAction::Bind(this, &PlayerInput::OnDeath, "OnDeath");
    auto revive = Kitbase::Action<>::Bind(this, &PlayerInput::OnRevive, "OnRevive");
    if (add)
    {
        Kitbase::EventHandler::Subscribe(Owner(), CharacterEvents::OnCharacterDeath, death);
        Kitbase::EventHandler::Subscribe(Owner(), CharacterEvents::OnCharacterRevive, revive);
    }
    else
    {
        Kitbase::EventHandler::Unsubscribe(Owner(), CharacterEvents::OnCharacterDeath, death);
        Kitbase::EventHandler::Unsubscribe(Owner(), CharacterEvents::OnCharacterRevive, revive);
    }
}

void PlayerInput::OnDeath(glm::vec3 position, glm::vec3 force, Engine::SceneObject* killer)
{
    // The subscriptions follow creation and destruction, not the enabled state, so the disabled
    // component stays subscribed to the revive event that enables it again.
    SetEnabled(false);
}

void PlayerInput::OnRevive()
{
    SetEnabled(true);
}

bool PlayerInput::GetButtonInternal(std::string_view buttonName) const
{
    const Engine::Input* input = Engine::Input::Find();
    return input && input->GetButton(buttonName);
}

bool PlayerInput::GetButtonDownInternal(std::string_view buttonName) const
{
    const Engine::Input* input = Engine::Input::Find();
    return input && input->GetButtonDown(buttonName);
}

bool PlayerInput::GetButtonUpInternal(std::string_view buttonName) const
{
    const Engine::Input* input = Engine::Input::Find();
    return input && input->GetButtonUp(buttonName);
}

float PlayerInput::GetAxisRawInternal(std::string_view axis) const
{
    const Engine::Input* input = Engine::Input::Find();
    return input ? input->GetAxisRaw(axis) : 0.0f;
}
