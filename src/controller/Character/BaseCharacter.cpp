#include "controller/Character/BaseCharacter.h"

#include "controller/Events/CharacterEvents.h"
#include "controller/Networking/INetworkCharacter.h"
#include "controller/Traits/CharacterHealth.h"
#include "kitbase/Events/EventHandler.h"

namespace
{
using DeathAction = Kitbase::Action<glm::vec3, glm::vec3, Engine::SceneObject*>;
}

void BaseCharacter::OnCreate()
{
    m_NetworkCharacter = GetComponent<INetworkCharacter>();
    m_Health = GetComponent<CharacterHealth>();
    SetListeners(true);
}

void BaseCharacter::OnDestroy()
{
    SetListeners(false);
}

void BaseCharacter::SetListeners(bool add)
{
    // Bound to the overridable hooks, so a subclass's override is what runs.
    auto spawned = Kitbase::Action<>::Bind(this, &BaseCharacter::OnNetworkCharacterSpawned, "OnNetworkCharacterSpawned");
    auto willDespawn =
        Kitbase::Action<>::Bind(this, &BaseCharacter::OnNetworkCharacterWillDespawn, "OnNetworkCharacterWillDespawn");
    auto despawned =
        Kitbase::Action<>::Bind(this, &BaseCharacter::OnNetworkCharacterDespawned, "OnNetworkCharacterDespawned");
    auto death = DeathAction::Bind(this, &BaseCharacter::OnDeath, "OnDeath");
    auto revive = Kitbase::Action<>::Bind(this, &BaseCharacter::OnRevive, "OnRevive");
    if (INetworkCharacter* network = m_NetworkCharacter.Get())
    {
        if (add)
        {
            network->OnSpawned().AddListener(spawned);
            network->OnWillDespawn().AddListener(willDespawn);
            network->OnDespawned().AddListener(despawned);
        }
        else
        {
            network->OnSpawned().RemoveListener(spawned);
            network->OnWillDespawn().RemoveListener(willDespawn);
            network->OnDespawned().RemoveListener(despawned);
        }
    }
    if (add)
    {
        Kitbase::EventHandler::Subscribe(Owner(), CharacterEvents::OnCharacterDeath, death);
    }
    else
    {
        Kitbase::EventHandler::Unsubscribe(Owner(), CharacterEvents::OnCharacterDeath, death);
    }
    if (CharacterHealth* health = m_Health.Get())
    {
        if (add)
        {
            health->OnReviveEvent().AddListener(revive);
        }
        else
        {
            health->OnReviveEvent().RemoveListener(revive);
        }
    }
}

void BaseCharacter::Initialize(int32_t actorId)
{
    m_ActorId = actorId;
    m_IsInitialized = true;
    if (INetworkCharacter* network = m_NetworkCharacter.Get())
    {
        network->Initialize();
    }
}

void BaseCharacter::OnRevive()
{
    // The body snaps to the skeleton's Spine once characters have a skeleton.
    Kitbase::EventHandler::Execute(Owner(), CharacterEvents::OnCharacterRevive);
}
