/*
 * Waits for a PlayerCharacter to spawn, then starts its ragdoll with a sideways push at the chosen
 * game time. The constructor subscribes to the spawn event, a matching spawn schedules the push,
 * and the destructor withdraws both, since both are bound to this object.
 */
#include "app/KnockOverHook.h"

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/Abilities/Ragdoll.h"
#include "controller/Character/BaseCharacter.h"
#include "controller/Character/PlayerCharacter.h"
#include "controller/Events/CharacterEvents.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "kitbase/Events/EventHandler.h"
#include "kitbase/Scheduling/Scheduler.h"

#include <algorithm>

namespace App
{

namespace
{
Kitbase::Action<BaseCharacter*> SpawnedAction(KnockOverHook* hook)
{
    return Kitbase::Action<BaseCharacter*>::Bind(hook, &KnockOverHook::OnLocalCharacterSpawned,
                                                 "OnLocalCharacterSpawned");
}
} // namespace

KnockOverHook::KnockOverHook(float atSeconds) : m_At(atSeconds)
{
    Kitbase::EventHandler::Subscribe(CharacterEvents::OnLocalCharacterSpawned, SpawnedAction(this));
}

KnockOverHook::~KnockOverHook()
{
    Kitbase::Scheduler::Cancel(m_Scheduled);
    Kitbase::EventHandler::Unsubscribe(CharacterEvents::OnLocalCharacterSpawned, SpawnedAction(this));
}

void KnockOverHook::OnLocalCharacterSpawned(BaseCharacter* character)
{
    // The event carries a BaseCharacter, so another kind, or null, leaves the pending push as it
    // is.
    if (!dynamic_cast<PlayerCharacter*>(character))
    {
        return;
    }
    m_Character = character;
    // A respawn replaces the earlier schedule, so at most one push is pending and it goes to the
    // newest character.
    Kitbase::Scheduler::Cancel(m_Scheduled);
    // With m_At 10 and a spawn at 4 the delay is 6; a spawn at 12 gives 0 instead of -2.
    const float delay = std::max(m_At - static_cast<float>(Engine::Time::Now()), 0.0f);
    m_Scheduled = Kitbase::Scheduler::Schedule(delay, Kitbase::Action<>::Bind(this, &KnockOverHook::KnockOver, "KnockOver"));
}

void KnockOverHook::KnockOver()
{
    m_Scheduled.reset();
    BaseCharacter* character = m_Character.Get();
    CharacterAbilities* abilities = character ? character->GetComponent<CharacterAbilities>() : nullptr;
    Ragdoll* ragdoll = abilities ? abilities->GetAbility<Ragdoll>() : nullptr;
    if (!ragdoll)
    {
        Engine::Log::Info("--knock-over: the player has no ragdoll to knock over");
        return;
    }
    const Engine::Transform& transform = character->GetTransform();
    // The push must be set before the ability starts below. A Right() of (1, 0, 0) gives the force
    // (500, 150, 0).
    ragdoll->SetParameters(transform.Right() * SideForce + glm::vec3(0.0f, UpForce, 0.0f),
                           transform.Position() + glm::vec3(0.0f, ChestHeight, 0.0f));
    abilities->TryStartAbility(ragdoll);
}

} // namespace App
