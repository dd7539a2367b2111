#pragma once
// Stand still: the bot's path is halted while this behaviour is current.

#include "framework/AI/BaseAI.h"

namespace Framework::AI
{

class IdleAI : public BaseAI
{
public:
    void OnStart() override;
    void OnStop() override;
};

} // namespace Framework::AI
