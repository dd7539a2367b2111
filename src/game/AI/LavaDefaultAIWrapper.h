#pragma once
// The lava mode's steering for the default behaviours: sprint along the path to the bot's finish
// point, then wander around it on foot with short pauses.

#include "engine/core/Ref.h"
#include "framework/AI/FrameworkDefaultAIWrapper.h"

#include <glm/vec3.hpp>

class LavaNpcAgent;
class PlayerCharacter;

class LavaDefaultAIWrapper : public Framework::AI::FrameworkDefaultAIWrapper
{
public:
    ::PlayerCharacter* Player() const;
    LavaNpcAgent* LavaAgent() const { return m_LavaAgent.Get(); }

    void Initialize(Framework::AI::DefaultAI* defaultAI) override;
    void UpdateAI() override;
    bool CanUpdateAI() const override;
    // Sends the bot to a walkable point around its finish point; false after five misses.
    bool TrySetTarget();
    glm::vec3 GetTargetPosition() const;

private:
    void SetSprint(bool sprint);

    float m_PauseTime = 0.0f;
    float m_DestinationReachTime = 0.0f;
    Engine::Ref<LavaNpcAgent> m_LavaAgent;
};
