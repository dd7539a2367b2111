/*
 * Halts the navigation agent when the behaviour starts and releases it when it stops, touching the
 * agent only while it stands on the nav mesh.
 */
#include "framework/AI/IdleAI.h"

#include "engine/navigation/NavMeshAgent.h"

namespace Framework::AI
{

void IdleAI::OnStart()
{
    BaseAI::OnStart();
    if (Engine::NavMeshAgent* agent = NavigationAgent(); agent && agent->IsOnNavMesh())
    {
        agent->SetIsStopped(true);
    }
}

void IdleAI::OnStop()
{
    if (Engine::NavMeshAgent* agent = NavigationAgent(); agent && agent->IsOnNavMesh())
    {
        agent->SetIsStopped(false);
    }
}

} // namespace Framework::AI
