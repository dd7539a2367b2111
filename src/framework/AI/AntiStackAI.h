#pragma once
// Unstick: default steering with jumps until the bot is a couple of metres from where it got stuck,
// then back to a fresh random choice.

#include "framework/AI/JumpAI.h"

namespace Framework::AI
{

class AntiStackAI : public JumpAI
{
public:
    void SetOvercomeDistance(float distance) { m_OvercomeDistance = distance; }

    void OnStart() override;

protected:
    void OnUpdate() override;

private:
    float m_OvercomeDistance = 2.0f;
    glm::vec3 m_StartPosition{0.0f};
};

} // namespace Framework::AI
