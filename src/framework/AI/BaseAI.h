#pragma once
// The base of a bot's behaviours. The agent keeps one behaviour enabled at a time; while enabled it
// steps every frame, checks whether the bot is stuck and hands it to the unsticking behaviour if so.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

class NpcCharacter;
class SpeedChange;

namespace Controller::AI
{
class NavMeshAgentMovement;
}

namespace Engine
{
class NavMeshAgent;
}

namespace Framework
{
class FrameworkMode;
}

namespace Framework::AI
{

class FrameworkNpcAgent;

class BaseAI : public Engine::Component
{
public:
    NpcCharacter* Character() const { return m_Character.Get(); }
    Engine::NavMeshAgent* NavigationAgent() const { return m_NavigationAgent.Get(); }
    FrameworkNpcAgent* Agent() const { return m_Agent.Get(); }
    FrameworkMode* Mode() const { return m_Mode.Get(); }
    // The bot's sprint and navigation movement, taken from its ability list by Initialize.
    ::SpeedChange* SpeedChange() const { return m_SpeedChange; }
    Controller::AI::NavMeshAgentMovement* AgentMovement() const { return m_AgentMovement; }

    bool CheckStack() const { return m_CheckStack; }
    void SetCheckStack(bool check) { m_CheckStack = check; }
    float StoppingDistance() const { return m_StoppingDistance; }
    void SetStoppingDistance(float distance) { m_StoppingDistance = distance; }

    virtual void Initialize(FrameworkNpcAgent* agent, FrameworkMode* mode);
    virtual void OnStart();
    virtual void OnStop() {}
    virtual void UpdateAI();
    virtual void OnStacked();
    virtual bool ShouldCheckStack() const { return m_CheckStack; }
    virtual bool CanUpdateAI() const;
    virtual void SetDestination(const glm::vec3& destination);
    virtual bool HasArrived() const;

    // Runs the stuck check when one is due.
    void RunStackCheck();
    // Whether the navigation mesh has a walkable point within twice the agent's height of position.
    bool SamplePosition(const glm::vec3& position) const;
    glm::vec3 Position() const;

protected:
    // The per-frame step; AntiStackAI replaces it.
    void OnUpdate() override;
    float Now() const;

private:
    Engine::Ref<NpcCharacter> m_Character;
    Engine::Ref<Engine::NavMeshAgent> m_NavigationAgent;
    // Abilities live in the character's ability list, beside this behaviour, for as long as it does.
    ::SpeedChange* m_SpeedChange = nullptr;
    Controller::AI::NavMeshAgentMovement* m_AgentMovement = nullptr;
    Engine::Ref<FrameworkNpcAgent> m_Agent;
    Engine::Ref<FrameworkMode> m_Mode;
    bool m_CheckStack = true;
    float m_StoppingDistance = 0.3f;
    glm::vec3 m_LastSavedPosition{0.0f};
    float m_LastTimeStackCheck = 0.0f;
};

} // namespace Framework::AI
