/*
 * Steers a lava bot in two phases, told apart by the agent's ArrivedToFinish flag. Until it is
 * set, UpdateAI sends the bot sprinting to the finish point and reports arrival to the agent,
 * which may swap the point and so keep this phase going. Once it is set, TrySetTarget supplies the
 * wander points and sprinting is turned off. Initialize has to run first, as the agent cached
 * there supplies the point and the wander settings.
 */
#include "game/AI/LavaDefaultAIWrapper.h"

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/Abilities/SpeedChange.h"
#include "controller/Character/NpcCharacter.h"
#include "controller/Character/PlayerCharacter.h"
#include "engine/math/Math.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "framework/AI/DefaultAI.h"
#include "game/AI/LavaNpcAgent.h"
#include "game/Game/FinishPoint.h"

::PlayerCharacter* LavaDefaultAIWrapper::Player() const
{
    return PlayerCharacter::Local();
}

void LavaDefaultAIWrapper::Initialize(Framework::AI::DefaultAI* defaultAI)
{
    FrameworkDefaultAIWrapper::Initialize(defaultAI);
    m_LavaAgent = defaultAI ? dynamic_cast<LavaNpcAgent*>(defaultAI->Agent()) : nullptr;
}

// A bot with another kind of agent fails this check too, because the cast in Initialize leaves
// m_LavaAgent null.
bool LavaDefaultAIWrapper::CanUpdateAI() const
{
    const LavaNpcAgent* agent = m_LavaAgent.Get();
    return Player() && agent && agent->FinishPoint();
}

glm::vec3 LavaDefaultAIWrapper::GetTargetPosition() const
{
    const LavaNpcAgent* agent = m_LavaAgent.Get();
    const FinishPoint* point = agent ? agent->FinishPoint() : nullptr;
    return point ? point->GetTransform().Position() : GetTransform().Position();
}

// Does nothing when the ability's state already matches, so UpdateAI can call it each time.
void LavaDefaultAIWrapper::SetSprint(bool sprint)
{
    Framework::AI::DefaultAI* ai = GetDefaultAI();
    ::SpeedChange* speed = ai ? ai->SpeedChange() : nullptr;
    NpcCharacter* character = ai ? ai->Character() : nullptr;
    CharacterAbilities* abilities = character ? character->CharacterAbilities() : nullptr;
    if (!speed || !abilities || speed->IsActive() == sprint)
    {
        return;
    }
    if (sprint)
    {
        abilities->TryStartAbility(speed);
    }
    else
    {
        abilities->TryStopAbility(speed);
    }
}

void LavaDefaultAIWrapper::UpdateAI()
{
    Framework::AI::DefaultAI* ai = GetDefaultAI();
    LavaNpcAgent* agent = m_LavaAgent.Get();
    if (!ai || !agent)
    {
        return;
    }
    if (!agent->ArrivedToFinish())
    {
        ai->SetDestination(GetTargetPosition());
        SetSprint(true);
        if (ai->HasArrived())
        {
            agent->OnArrivedToFinish();
            // Still false when the agent picked another point; the next update then heads there.
            if (agent->ArrivedToFinish())
            {
                TrySetTarget();
            }
        }
        return;
    }
    if (ai->HasArrived())
    {
        const float now = Engine::Time::Now();
        if (agent->PauseDuration().Max() > 0.0f)
        {
            // -1 marks that no arrival is being timed. Arriving at 20.0 with a drawn pause of 0.4
            // allows a new target from 20.4; a failed TrySetTarget keeps both values, so the next
            // update tries again.
            if (m_DestinationReachTime == -1.0f)
            {
                m_DestinationReachTime = now;
                m_PauseTime = agent->PauseDuration().GetRandom();
            }
            if (now >= m_DestinationReachTime + m_PauseTime && TrySetTarget())
            {
                m_DestinationReachTime = -1.0f;
            }
        }
        else
        {
            TrySetTarget();
        }
    }
    SetSprint(false);
}

bool LavaDefaultAIWrapper::TrySetTarget()
{
    Framework::AI::DefaultAI* ai = GetDefaultAI();
    const LavaNpcAgent* agent = m_LavaAgent.Get();
    if (!ai || !agent || !agent->FinishPoint())
    {
        return false;
    }
    Engine::Random& random = Engine::Runtime::Current().GetRandom();
    glm::vec3 direction = ai->GetTransform().Forward();
    for (int attempt = 0; attempt < 5; ++attempt)
    {
        // The heading drifts from attempt to attempt instead of starting over. From (0, 0, 1), a
        // draw of (0.5, 0, -0.5) at rate 2 gives (1, 0, 0), so a distance of 2 lands 2 along x
        // from the finish point.
        direction += random.InsideUnitSphere() * agent->WanderRate();
        direction = Engine::Math::Normalize(direction);
        const glm::vec3 candidate = GetTargetPosition() + direction * agent->WanderDistance().GetRandom();
        if (ai->SamplePosition(candidate))
        {
            ai->SetDestination(candidate);
            return true;
        }
    }
    return false;
}
