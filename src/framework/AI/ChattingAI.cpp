/*
 * Looks up the bot's framework character on Initialize and has the fake chat send a message from
 * it on OnStop.
 */
#include "framework/AI/ChattingAI.h"

#include "framework/AI/FrameworkNpcAgent.h"
#include "framework/Character/FrameworkCharacter.h"
#include "framework/Chatting/FakeChat.h"

namespace Framework::AI
{

void ChattingAI::Initialize(FrameworkNpcAgent* agent, FrameworkMode* mode)
{
    BaseAI::Initialize(agent, mode);
    m_FrameworkCharacter = agent ? agent->GetComponent<Framework::Character::FrameworkCharacter>() : nullptr;
}

void ChattingAI::OnStop()
{
    IdleAI::OnStop();
    // Without a chat instance the bot leaves the behaviour silently.
    if (Framework::Chatting::FakeChat* chat = Framework::Chatting::FakeChat::Instance())
    {
        chat->SendMessageFrom(m_FrameworkCharacter.Get());
    }
}

} // namespace Framework::AI
