/*
 * Forwards the behaviour's start, stop and update calls to the mode's wrapper, if the object has
 * one, and keeps the stuck check running with or without it.
 */
#include "framework/AI/DefaultAI.h"

#include "engine/navigation/NavMeshAgent.h"
#include "framework/AI/FrameworkDefaultAIWrapper.h"

namespace Framework::AI
{

void DefaultAI::Initialize(FrameworkNpcAgent* agent, FrameworkMode* mode)
{
    BaseAI::Initialize(agent, mode);
    m_Wrapper = GetComponent<FrameworkDefaultAIWrapper>();
    if (FrameworkDefaultAIWrapper* wrapper = m_Wrapper.Get())
    {
        wrapper->Initialize(this);
    }
    // Lifts a stop left on the navigation agent, such as the one set when the bot was frozen; this
    // is done only while it is on the mesh.
    if (Engine::NavMeshAgent* navigation = NavigationAgent(); navigation && navigation->IsOnNavMesh())
    {
        navigation->SetIsStopped(false);
    }
}

void DefaultAI::OnStart()
{
    BaseAI::OnStart();
    if (FrameworkDefaultAIWrapper* wrapper = m_Wrapper.Get())
    {
        wrapper->OnStart();
    }
}

void DefaultAI::OnStop()
{
    if (FrameworkDefaultAIWrapper* wrapper = m_Wrapper.Get())
    {
        wrapper->OnStop();
    }
}

void DefaultAI::UpdateAI()
{
    RunStackCheck();
    if (FrameworkDefaultAIWrapper* wrapper = m_Wrapper.Get())
    {
        wrapper->UpdateAI();
    }
}

bool DefaultAI::CanUpdateAI() const
{
    const FrameworkDefaultAIWrapper* wrapper = m_Wrapper.Get();
    // The wrapper can hold the bot back but cannot override the base conditions.
    return BaseAI::CanUpdateAI() && (!wrapper || wrapper->CanUpdateAI());
}

} // namespace Framework::AI
