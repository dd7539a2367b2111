/*
 * Runs the bots' chatter in two separate halves. A routine hosted by GameComponents waits, draws a
 * character and switches its agent to the chatting behaviour, but posts nothing itself.
 * SendMessageFrom, called when that behaviour ends, fills the one reused message and hands it to
 * the chat and to the character's listeners. The fill methods write only on success, and the Get
 * forms wrap them around a fresh message.
 */
#include "framework/Chatting/FakeChat.h"

#include "controller/Character/BaseCharacter.h"
#include "controller/Events/Events.h"
#include "engine/runtime/Runtime.h"
#include "framework/AI/ChattingAI.h"
#include "framework/AI/FrameworkNpcAgent.h"
#include "framework/Character/FrameworkCharacter.h"
#include "framework/Chatting/Chat.h"
#include "framework/Chatting/ChatSticker.h"
#include "framework/Core/FrameworkData.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/Core/GameComponents.h"
#include "framework/Nicknames/NicknameDatabase.h"
#include "kitbase/Events/EventHandler.h"

namespace Framework::Chatting
{

void FakeChat::OnStart()
{
    // Room for the longest names and lines (42 and 57 bytes shipped), so that posting in a match
    // allocates nothing.
    m_Message.Reserve(64, 128);
    if (GameComponents* host = GameComponents::Instance())
    {
        host->StartRoutine(FakeSendLoop());
    }
}

Engine::Routine FakeChat::FakeSendLoop()
{
    // The host outlives scene changes; this fake chat might not.
    const Engine::Ref<FakeChat> self(this);
    while (self)
    {
        // The range is read anew each round, so a changed one counts from the next wait.
        co_await Engine::WaitSeconds{self->m_SendTimeRange.GetRandom()};
        // This object may have been destroyed during the wait, so self is tested again before it
        // is used.
        if (!self)
        {
            break;
        }
        // The agent's keep time is left alone: the bot chats for what its last choice had left.
        AI::FrameworkNpcAgent* agent = self->GetRandomAgent();
        // A draw that lands on the player, or comes with no match running, is not repeated; the
        // round passes and the next wait begins.
        if (AI::ChattingAI* chatting = agent ? agent->ChattingAI() : nullptr)
        {
            agent->SetAIType(chatting);
        }
    }
}

bool FakeChat::IsMatchRunning()
{
    const FrameworkManager* manager = FrameworkManager::Instance();
    return manager && manager->CurrentMatch();
}

AI::FrameworkNpcAgent* FakeChat::GetRandomAgent() const
{
    const FrameworkManager* manager = FrameworkManager::Instance();
    const GameMatch* match = manager ? manager->CurrentMatch() : nullptr;
    // An empty list has no index to draw, so it is ruled out before Range.
    if (!match || match->Characters().empty())
    {
        return nullptr;
    }
    const auto& characters = match->Characters();
    const int index = Engine::Runtime::Current().GetRandom().Range(0, static_cast<int>(characters.size()));
    const BaseCharacter* character = characters[static_cast<size_t>(index)].Get();
    return character ? character->GetComponent<AI::FrameworkNpcAgent>() : nullptr;
}

void FakeChat::SendMessageFrom(Character::FrameworkCharacter* character)
{
    if (!character || !FillFakeMessage(*character, Engine::Runtime::Current().GetRandom().Value(), m_Message))
    {
        return;
    }
    if (Chat* chat = m_Chat.Get())
    {
        chat->Send(m_Message);
    }
    // Sent even when there is no chat. Listeners get a pointer to m_Message, which the next post
    // overwrites, so whoever needs the text later must copy it.
    Kitbase::EventHandler::Execute(character->Owner(), Events::OnFakeChatMessage, &m_Message);
}

// Works on a message of its own, so asking for one leaves the last posted m_Message untouched.
std::optional<ChatMessage> FakeChat::GetFakeMessage(const Character::FrameworkCharacter& sender,
                                                    float draw) const
{
    ChatMessage message("", "");
    return FillFakeMessage(sender, draw, message) ? std::optional<ChatMessage>(std::move(message)) : std::nullopt;
}

std::optional<ChatMessage> FakeChat::GetFakeChatMessage(const Character::FrameworkCharacter& sender) const
{
    ChatMessage message("", "");
    return FillFakeChatMessage(sender, message) ? std::optional<ChatMessage>(std::move(message)) : std::nullopt;
}

std::optional<ChatMessage> FakeChat::GetFakeStickerMessage(const Character::FrameworkCharacter& sender) const
{
    ChatMessage message("", "");
    return FillFakeStickerMessage(sender, message) ? std::optional<ChatMessage>(std::move(message)) : std::nullopt;
}

bool FakeChat::FillFakeMessage(const Character::FrameworkCharacter& sender, float draw, ChatMessage& message) const
{
    // With the chance at 0.25, a draw of 0.1 tries a sticker and 0.25 itself goes to a line. A
    // failed sticker falls through to the line, which fails too when no match is running.
    return (draw < m_StickerChance && FillFakeStickerMessage(sender, message)) || FillFakeChatMessage(sender, message);
}

bool FakeChat::FillFakeChatMessage(const Character::FrameworkCharacter& sender, ChatMessage& message) const
{
    if (!IsMatchRunning())
    {
        return false;
    }
    const FakeNickname& nickname = sender.FakeNickname();
    message.Assign(nickname.Nickname(), NicknameDatabase::GetFakePhrase(nickname));
    return true;
}

bool FakeChat::FillFakeStickerMessage(const Character::FrameworkCharacter& sender, ChatMessage& message) const
{
    const std::vector<const ChatSticker*>& stickers = FrameworkData::ChatStickers();
    if (!IsMatchRunning() || stickers.empty())
    {
        return false;
    }
    const int index = Engine::Runtime::Current().GetRandom().Range(0, static_cast<int>(stickers.size()));
    // Stores the sticker as its ":Name:" code, which receivers resolve again with TryGetSticker.
    message.Assign(sender.FakeNickname().Nickname(), stickers[static_cast<size_t>(index)]);
    return true;
}

} // namespace Framework::Chatting
