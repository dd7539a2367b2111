/*
 * Links a character's parts to its life cycle. Sibling components are looked up first, because
 * registering listeners reads those references. Death arrives on the character's own event bus,
 * while revive arrives from the health component and is passed on to the bus once the physics body
 * has moved to the skeleton. A missing network or health component just leaves out its share of
 * the listeners.
 */
#include "controller/Character/BaseCharacter.h"

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/AnimatorMonitor.h"
#include "controller/Character/CharacterLocomotion.h"
#include "controller/Character/CharacterLocomotionHandler.h"
#include "controller/Events/CharacterEvents.h"
#include "controller/Networking/INetworkCharacter.h"
#include "controller/Traits/CharacterHealth.h"
#include "engine/animation/Animator.h"
#include "engine/physics/RigidBody.h"
#include "kitbase/Events/EventHandler.h"

namespace
{
using DeathAction = Kitbase::Action<glm::vec3, glm::vec3, Engine::SceneObject*>;
}

void BaseCharacter::OnCreate()
{
    m_CharacterLocomotion = GetComponent<::CharacterLocomotion>();
    m_CharacterLocomotionHandler = GetComponent<::CharacterLocomotionHandler>();
    m_NetworkCharacter = GetComponent<INetworkCharacter>();
    m_Health = GetComponent<CharacterHealth>();
    m_AnimatorMonitor = GetComponent<::AnimatorMonitor>();
    m_CharacterAbilities = GetComponent<::CharacterAbilities>();
    // Has to follow the lookups: with the network or health reference still empty, their listeners
    // would be left out without notice.
    SetListeners(true);
}

void BaseCharacter::OnDestroy()
{
    SetListeners(false);
}

// Adds or removes the same set of listeners. The actions are built anew on each call from the same
// object, method and name, so that removal can match what was added; a change to a binding must
// serve both directions.
void BaseCharacter::SetListeners(bool add)
{
    // Bound to the overridable hooks, so a subclass's override is what runs.
    auto spawned = Kitbase::Action<>::Bind(this, &BaseCharacter::OnNetworkCharacterSpawned, "OnNetworkCharacterSpawned");
    auto willDespawn =
        Kitbase::Action<>::Bind(this, &BaseCharacter::OnNetworkCharacterWillDespawn, "OnNetworkCharacterWillDespawn");
    auto despawned =
        Kitbase::Action<>::Bind(this, &BaseCharacter::OnNetworkCharacterDespawned, "OnNetworkCharacterDespawned");
    // Death is heard on the bus, so whatever raises that event on this object reaches the hook,
    // even without a health component.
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
    // Revive is taken from the health component and not from the bus, because OnRevive itself
    // raises the bus event; listening to that one would make it call itself.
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
    // The id and the flag are set before the network part is initialized, so code reached from
    // there can already read them.
    m_ActorId = actorId;
    m_IsInitialized = true;
    if (INetworkCharacter* network = m_NetworkCharacter.Get())
    {
        network->Initialize();
    }
}

// An override has to call this version, or the body stays where it was and the bus hears nothing
// of the revive.
void BaseCharacter::OnRevive()
{
    // The body moves while the bones still lie where the ragdoll left them. Raised first, the
    // event would let the ragdoll put the skin back, and the place where the character fell would
    // be lost.
    SnapToSpine();
    Kitbase::EventHandler::Execute(Owner(), CharacterEvents::OnCharacterRevive);
}

void BaseCharacter::SnapToSpine()
{
    // The body comes back where the skeleton lies (a ragdoll may have carried it away).
    ::AnimatorMonitor* monitor = AnimatorMonitor();
    ::CharacterLocomotion* locomotion = CharacterLocomotion();
    // Each link may be missing, and without both an animator and a body the character revives
    // where its body stands.
    Engine::Animator* animator = monitor ? monitor->Animator() : nullptr;
    Engine::RigidBody* body = locomotion ? locomotion->Rigidbody() : nullptr;
    if (!animator || !body)
    {
        return;
    }
    // A skeleton without a spine bone gives null, and the body is left in place.
    if (Engine::Transform* spine = animator->GetBoneTransform(Engine::HumanBone::Spine))
    {
        // Only the position is taken; the spine's rotation is that of a fallen body and would tip
        // the character over.
        body->SetPosition(spine->Position());
    }
}
