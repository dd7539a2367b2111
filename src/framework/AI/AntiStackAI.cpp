#include "framework/AI/AntiStackAI.h"

#include "engine/math/Math.h"
#include "framework/AI/FrameworkNpcAgent.h"

namespace Framework::AI
{

void AntiStackAI::OnStart()
{
    JumpAI::OnStart();
    m_StartPosition = Position();
}

void AntiStackAI::OnUpdate()
{
    if (CanUpdateAI())
    {
        UpdateAI();
    }
    // The update above may have replaced this behaviour (stuck again, or the wrapper's goal).
    if (!Enabled())
    {
        return;
    }
    if (Engine::Math::SqrMagnitude(Position() - m_StartPosition) >= m_OvercomeDistance * m_OvercomeDistance)
    {
        if (FrameworkNpcAgent* agent = Agent())
        {
            agent->SetRandomType();
        }
    }
}

} // namespace Framework::AI
