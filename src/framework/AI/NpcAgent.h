#pragma once
// The marker of a bot's decision maker: the bot character finds it on its own scene object.

#include "engine/scene/Component.h"

namespace Framework::AI
{

class NpcAgent : public Engine::Component
{
};

} // namespace Framework::AI
