/*
 * Switches its own object off when the character's perspective event reports first person, and on
 * again otherwise. It listens from creation to destruction.
 */
#include "controller/Character/Identifiers/ThirdPersonObject.h"

#include "controller/Events/CharacterEvents.h"
#include "engine/scene/SceneObject.h"
#include "kitbase/Events/EventHandler.h"

void ThirdPersonObject::OnCreate()
{
    m_SkinnedMeshRenderer = &Owner();
    // The event is raised on the root of the hierarchy; keeping that object lets OnDestroy
    // unsubscribe from the same one without searching again.
    m_CharacterObject = &GetTransform().Root().Owner();
    Kitbase::EventHandler::Subscribe(
        *m_CharacterObject, CharacterEvents::OnPerspectiveChanged,
        Kitbase::Action<bool>::Bind(this, &ThirdPersonObject::OnPerspectiveChanged, "OnPerspectiveChanged"));
}

void ThirdPersonObject::OnDestroy()
{
    if (Engine::SceneObject* character = m_CharacterObject.Get())
    {
        Kitbase::EventHandler::Unsubscribe(
            *character, CharacterEvents::OnPerspectiveChanged,
            Kitbase::Action<bool>::Bind(this, &ThirdPersonObject::OnPerspectiveChanged, "OnPerspectiveChanged"));
    }
}

void ThirdPersonObject::OnPerspectiveChanged(bool firstPerson)
{
    if (Engine::SceneObject* renderer = m_SkinnedMeshRenderer.Get())
    {
        renderer->SetActive(!firstPerson);
    }
}
