#pragma once
// The match screen's one chat channel, where the player and the bots post.

#include "framework/Chatting/Chat.h"

namespace Framework::Chatting
{

class GlobalChat final : public Chat
{
};

} // namespace Framework::Chatting
