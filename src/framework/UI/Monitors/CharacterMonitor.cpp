/*
 * Listens for the local character's spawn from creation to destruction and keeps the latest
 * character in m_Character.
 */
#include "framework/UI/Monitors/CharacterMonitor.h"

#include "controller/Character/BaseCharacter.h"
#include "controller/Events/CharacterEvents.h"
#include "kitbase/Events/EventHandler.h"

namespace Framework::UI
{
namespace
{
// Subscribing and unsubscribing both build their action here, so the two agree on object, method
// and name. The bound method is virtual, so a subclass's override is the one called.
Kitbase::Action<BaseCharacter*> AttachAction(CharacterMonitor* monitor)
{
    return Kitbase::Action<BaseCharacter*>::Bind(monitor, &CharacterMonitor::OnAttachCharacter, "OnAttachCharacter");
}
} // namespace

void CharacterMonitor::OnCreate()
{
    Kitbase::EventHandler::Subscribe(CharacterEvents::OnLocalCharacterSpawned, AttachAction(this));
}

void CharacterMonitor::OnDestroy()
{
    Kitbase::EventHandler::Unsubscribe(CharacterEvents::OnLocalCharacterSpawned, AttachAction(this));
}

// An override that neither calls this nor sets m_Character leaves Character() on its old value.
void CharacterMonitor::OnAttachCharacter(BaseCharacter* character)
{
    m_Character = character;
}

} // namespace Framework::UI
