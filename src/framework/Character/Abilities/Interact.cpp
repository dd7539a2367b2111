/*
 * Narrows object detection to interactables that accept this character, and carries the accepted
 * one from ValidateObject to the ability's start in m_Interactable. Detection, loss and start
 * report to the character's scene object, if there is one; stopping offers the same interactable
 * again if it still accepts.
 */
#include "framework/Character/Abilities/Interact.h"

#include "controller/Events/Events.h"
#include "engine/scene/SceneObject.h"
#include "kitbase/Events/EventHandler.h"

namespace Framework::Character::Abilities
{

bool Interact::ValidateObject(Engine::SceneObject* obj)
{
    if (!DetectObjectBase::ValidateObject(obj))
    {
        return false;
    }
    IInteractable* interactable = obj->GetComponent<IInteractable>();
    if (!interactable || !interactable->CanInteract(Character()))
    {
        return false;
    }
    // Stored only after both checks, so a rejected candidate leaves the previous interactable in
    // place.
    m_Interactable = interactable;
    return true;
}

void Interact::OnDetected(Engine::SceneObject* obj)
{
    DetectObjectBase::OnDetected(obj);
    RaiseCanInteract(true);
}

void Interact::OnUndetected(Engine::SceneObject*)
{
    RaiseCanInteract(false);
}

void Interact::OnAbilityStarted()
{
    if (IInteractable* interactable = m_Interactable.Get())
    {
        interactable->Interact(Character());
    }
    RaiseCanInteract(false);
}

void Interact::OnAbilityStopped()
{
    // Cleared first, so that an interactable which is gone or now refuses the character does not
    // stay the detected object.
    SetDetectedObject(nullptr);
    IInteractable* interactable = m_Interactable.Get();
    if (interactable && interactable->CanInteract(Character()))
    {
        SetDetectedObject(interactable->SceneObject());
        RaiseCanInteract(true);
    }
}

void Interact::RaiseCanInteract(bool canInteract)
{
    if (Engine::SceneObject* object = CharacterObject())
    {
        Kitbase::EventHandler::Execute(*object, Events::OnCharacterCanInteract, canInteract);
    }
}

} // namespace Framework::Character::Abilities
