/*
 * Supplies the shared step of the bot behaviours: Initialize collects the character, its abilities
 * and the navigation agent, OnStart sets the baseline for the stuck check, and OnUpdate runs
 * UpdateAI while CanUpdateAI allows it. The stuck check compares positions between samples and can
 * make the agent switch behaviour in the middle of a step.
 */
#include "framework/AI/BaseAI.h"

#include "controller/AI/NavMeshAgentMovement.h"
#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/Abilities/SpeedChange.h"
#include "controller/Character/CharacterLocomotion.h"
#include "controller/Character/NpcCharacter.h"
#include "controller/Traits/CharacterHealth.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/time/Time.h"
#include "framework/AI/AntiStackAI.h"
#include "framework/AI/FrameworkNpcAgent.h"
#include "framework/Core/FrameworkMode.h"

#include <limits>

namespace Framework::AI
{

float BaseAI::Now() const
{
    return Engine::Time::Now();
}

// May run more than once, first without a mode and later with the match's. Missing parts leave
// null pointers, which the other methods test before use.
void BaseAI::Initialize(FrameworkNpcAgent* agent, FrameworkMode* mode)
{
    m_Agent = agent;
    m_Mode = mode;
    if (agent)
    {
        m_Character = agent->GetComponent<NpcCharacter>();
        m_NavigationAgent = agent->GetComponent<Engine::NavMeshAgent>();
    }
    const NpcCharacter* character = m_Character.Get();
    const CharacterAbilities* abilities = character ? character->CharacterAbilities() : nullptr;
    m_SpeedChange = abilities ? abilities->GetAbility<::SpeedChange>() : nullptr;
    m_AgentMovement = abilities ? abilities->GetAbility<Controller::AI::NavMeshAgentMovement>() : nullptr;
}

// Prefers the locomotion's position and falls back to this component's transform when there is
// none.
glm::vec3 BaseAI::Position() const
{
    const NpcCharacter* character = Character();
    const CharacterLocomotion* locomotion = character ? character->CharacterLocomotion() : nullptr;
    return locomotion ? locomotion->Position() : GetTransform().Position();
}

// Starting the clock and position afresh keeps movement from before this behaviour out of its
// first check.
void BaseAI::OnStart()
{
    m_LastTimeStackCheck = Now();
    m_LastSavedPosition = Position();
}

void BaseAI::OnUpdate()
{
    if (CanUpdateAI())
    {
        UpdateAI();
    }
}

void BaseAI::UpdateAI()
{
    RunStackCheck();
}

// A bot without a mode, without health or no longer alive does not step.
bool BaseAI::CanUpdateAI() const
{
    const NpcCharacter* character = Character();
    const CharacterHealth* health = character ? character->Health() : nullptr;
    return Mode() && health && health->IsAlive();
}

void BaseAI::OnStacked()
{
    if (FrameworkNpcAgent* agent = Agent())
    {
        agent->SetAIType(agent->AntiStackAI());
    }
}

void BaseAI::RunStackCheck()
{
    const FrameworkNpcAgent* agent = Agent();
    // The comparison is strict: with a last check at 10 and a frequency of 2, the next runs once
    // the time is past 12.
    if (!ShouldCheckStack() || !agent || !(Now() > m_LastTimeStackCheck + agent->StackCheckFrequency()))
    {
        return;
    }
    m_LastTimeStackCheck = Now();
    // The old sample is kept aside before being overwritten, as the distance is measured between
    // the two.
    const glm::vec3 previous = m_LastSavedPosition;
    m_LastSavedPosition = Position();
    const float limit = agent->StackMaxDistance();
    // Squared lengths avoid a root: with a limit of 2, a move of 1.5 gives 2.25 < 4 and counts as
    // stuck, while a move of exactly 2 does not.
    if (Engine::Math::SqrMagnitude(m_LastSavedPosition - previous) < limit * limit)
    {
        OnStacked();
    }
}

void BaseAI::SetDestination(const glm::vec3& destination)
{
    if (Controller::AI::NavMeshAgentMovement* movement = AgentMovement())
    {
        // The arrival distance is set before the destination, so the new goal starts with this
        // behaviour's value.
        movement->SetArrivedDistance(m_StoppingDistance);
        movement->SetDestination(destination);
    }
}

bool BaseAI::HasArrived() const
{
    const Engine::NavMeshAgent* agent = NavigationAgent();
    if (!agent)
    {
        return false;
    }
    // Infinity makes a pending path or an agent off the mesh fail the comparison below, so neither
    // counts as arrived.
    const float remaining = agent->PathPending() || !agent->IsOnNavMesh() ? std::numeric_limits<float>::infinity()
                                                                           : agent->RemainingDistance();
    return remaining <= agent->StoppingDistance();
}

bool BaseAI::SamplePosition(const glm::vec3& position) const
{
    const Engine::NavMeshAgent* agent = NavigationAgent();
    const Engine::NavMesh* mesh = Engine::NavigationSystem::Get().ActiveMesh();
    glm::vec3 hit;
    // The point found is discarded; only whether there is one matters.
    return agent && mesh && mesh->SamplePosition(position, 2.0f * agent->Height(), hit);
}

} // namespace Framework::AI
