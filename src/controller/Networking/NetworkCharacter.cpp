/*
 * Gives a character its network object in a local game: it finds the physics-query component at
 * creation and passes spawn and despawn notices to listener lists. Initialize announces the spawn,
 * while Despawn sends one notice before and one after requesting destruction. The death handler is
 * subscribed from creation to destruction but has no effect.
 */
#include "controller/Networking/NetworkCharacter.h"

#include "controller/Events/CharacterEvents.h"
#include "controller/Networking/INetworkPhysicsObject.h"
#include "engine/runtime/Runtime.h"
#include "kitbase/Events/EventHandler.h"

void NetworkCharacter::OnCreate()
{
    m_PhysicsObject = GetComponent<INetworkPhysicsObject>();
    Kitbase::EventHandler::Subscribe(Owner(), CharacterEvents::OnCharacterDeath,
                                     Kitbase::Action<glm::vec3, glm::vec3, Engine::SceneObject*>::Bind(
                                         this, &NetworkCharacter::OnCharacterDeath, "OnCharacterDeath"));
}

void NetworkCharacter::OnDestroy()
{
    Kitbase::EventHandler::Unsubscribe(Owner(), CharacterEvents::OnCharacterDeath,
                                       Kitbase::Action<glm::vec3, glm::vec3, Engine::SceneObject*>::Bind(
                                           this, &NetworkCharacter::OnCharacterDeath, "OnCharacterDeath"));
}

void NetworkCharacter::Initialize()
{
    m_OnSpawned.Invoke();
}

void NetworkCharacter::Despawn()
{
    m_OnWillDespawn.Invoke();
    Engine::Runtime::Current().Destroy(Owner());
    // Destruction waits for the end of the frame, so this object and its listener list still exist
    // when the second notice goes out.
    m_OnDespawned.Invoke();
}

void NetworkCharacter::OnCharacterDeath(glm::vec3, glm::vec3, Engine::SceneObject*)
{
    // The local layer has nobody to tell.
}
