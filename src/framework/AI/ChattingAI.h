#pragma once
// Stand still as if typing; the line is posted when the bot leaves this behaviour (never if it dies).

#include "framework/AI/IdleAI.h"

namespace Framework::Character
{
class FrameworkCharacter;
}

namespace Framework::AI
{

class ChattingAI : public IdleAI
{
public:
    void Initialize(FrameworkNpcAgent* agent, FrameworkMode* mode) override;
    void OnStop() override;

private:
    Engine::Ref<Framework::Character::FrameworkCharacter> m_FrameworkCharacter;
};

} // namespace Framework::AI
