/*
 * Performs one chosen action on the local player at a set game time. The constructor subscribes to
 * the spawn event; each spawn of a PlayerCharacter stores the character and schedules Act,
 * replacing an event still pending. The destructor cancels and unsubscribes, because both
 * callbacks are bound to this object.
 */
#include "app/PlayerActionHook.h"

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/Abilities/Jump.h"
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
// Subscribing and unsubscribing both build the action here, so that object, method and name agree.
Kitbase::Action<BaseCharacter*> SpawnedAction(PlayerActionHook* hook)
{
    return Kitbase::Action<BaseCharacter*>::Bind(hook, &PlayerActionHook::OnLocalCharacterSpawned,
                                                 "OnLocalCharacterSpawned");
}
} // namespace

PlayerActionHook::PlayerActionHook(Action action, float atSeconds) : m_Action(action), m_At(atSeconds)
{
    Kitbase::EventHandler::Subscribe(CharacterEvents::OnLocalCharacterSpawned, SpawnedAction(this));
}

PlayerActionHook::~PlayerActionHook()
{
    Kitbase::Scheduler::Cancel(m_Scheduled);
    Kitbase::EventHandler::Unsubscribe(CharacterEvents::OnLocalCharacterSpawned, SpawnedAction(this));
}

void PlayerActionHook::OnLocalCharacterSpawned(BaseCharacter* character)
{
    if (!dynamic_cast<PlayerCharacter*>(character))
    {
        return;
    }
    m_Character = character;
    Kitbase::Scheduler::Cancel(m_Scheduled);
    // The configured time is absolute but the scheduler takes a delay: for 5 s, a spawn at 3.2 s
    // waits 1.8 s, and a spawn at 9 s waits 0.
    const float delay = std::max(m_At - static_cast<float>(Engine::Time::Now()), 0.0f);
    m_Scheduled = Kitbase::Scheduler::Schedule(delay, Kitbase::Action<>::Bind(this, &PlayerActionHook::Act, "Act"));
}

void PlayerActionHook::Act()
{
    m_Scheduled.reset();
    // Without a character to get by now, nothing happens.
    if (BaseCharacter* character = m_Character.Get())
    {
        m_Action == Action::KnockOver ? KnockOver(*character) : Jump(*character);
    }
}

void PlayerActionHook::KnockOver(BaseCharacter& character)
{
    CharacterAbilities* abilities = character.CharacterAbilities();
    Ragdoll* ragdoll = abilities ? abilities->GetAbility<Ragdoll>() : nullptr;
    if (!ragdoll)
    {
        Engine::Log::Info("--knock-over: the player has no ragdoll to knock over");
        return;
    }
    // The push follows the character's own right, whichever way it faces, and is set before the
    // ability starts.
    const Engine::Transform& transform = character.GetTransform();
    ragdoll->SetParameters(transform.Right() * SideForce + glm::vec3(0.0f, UpForce, 0.0f),
                           transform.Position() + glm::vec3(0.0f, ChestHeight, 0.0f));
    abilities->TryStartAbility(ragdoll);
}

void PlayerActionHook::Jump(BaseCharacter& character)
{
    CharacterAbilities* abilities = character.CharacterAbilities();
    // The leading :: picks the ability type; plain Jump would name this member function.
    if (!abilities || !abilities->TryStartAbility<::Jump>())
    {
        Engine::Log::Info("--jump: the player could not jump then (in the air, hanging or knocked over)");
    }
}

} // namespace App
