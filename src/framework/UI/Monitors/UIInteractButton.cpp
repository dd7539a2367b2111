/*
 * Shows or hides its own scene object as the attached character reports whether it can interact.
 * Attaching a character moves the event subscription over to it, and destruction ends the
 * subscription. The stored object id records whether there is one, with 0 meaning none.
 */
#include "framework/UI/Monitors/UIInteractButton.h"

#include "controller/Character/BaseCharacter.h"
#include "controller/Events/Events.h"
#include "engine/scene/SceneObject.h"
#include "kitbase/Events/EventHandler.h"

namespace Framework::UI::Monitors
{
namespace
{
Kitbase::Action<bool> CanInteractAction(UIInteractButton* button)
{
    return Kitbase::Action<bool>::Bind(button, &UIInteractButton::OnCharacterCanInteract, "OnCharacterCanInteract");
}
} // namespace

void UIInteractButton::OnCreate()
{
    CharacterMonitor::OnCreate();
    // Hidden until an event says there is something to use.
    SetActive(false);
}

void UIInteractButton::OnDestroy()
{
    CharacterMonitor::OnDestroy();
    Unsubscribe();
}

void UIInteractButton::Unsubscribe()
{
    if (m_ListenedObject != 0)
    {
        Kitbase::EventHandler::Unsubscribe(m_ListenedObject, Events::OnCharacterCanInteract, CanInteractAction(this));
        m_ListenedObject = 0;
    }
}

void UIInteractButton::OnAttachCharacter(BaseCharacter* character)
{
    // Must come before the new id is stored, or the old character's events would keep toggling the
    // button.
    Unsubscribe();
    CharacterMonitor::OnAttachCharacter(character);
    if (character)
    {
        Kitbase::EventHandler::Subscribe(character->Owner(), Events::OnCharacterCanInteract, CanInteractAction(this));
        m_ListenedObject = character->Owner().InstanceId();
    }
}

void UIInteractButton::SetActive(bool active)
{
    Owner().SetActive(active);
}

} // namespace Framework::UI::Monitors
