#pragma once
// What makes the bots talk: every 7 to 12 s it picks a random character of the match and, if that is
// a bot, sets it chatting; when the bot stops, it posts a line in its nickname's language or, one
// time in four, a sticker, on the chat and over the bot's head ("OnFakeChatMessage").

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "framework/Chatting/Chat.h"
#include "framework/Chatting/ChatMessage.h"
#include "kitbase/Singletons/Singleton.h"
#include "kitbase/Utils/FloatMinMax.h"

#include <optional>

namespace Framework::AI
{
class FrameworkNpcAgent;
}

namespace Framework::Character
{
class FrameworkCharacter;
}

namespace Framework::Chatting
{

class FakeChat final : public Kitbase::Singleton<FakeChat>
{
public:
    FakeChat() = default;
    explicit FakeChat(Chat* chat) : m_Chat(chat) {}

    Chat* GetChat() const { return m_Chat.Get(); }
    void SetChat(Chat* chat) { m_Chat = chat; }
    const Kitbase::FloatMinMax& SendTimeRange() const { return m_SendTimeRange; }
    void SetSendTimeRange(const Kitbase::FloatMinMax& range) { m_SendTimeRange = range; }
    float StickerChance() const { return m_StickerChance; }
    void SetStickerChance(float chance) { m_StickerChance = chance; }

    // Posts one fake message from a bot; the chatting behaviour calls it when it ends.
    void SendMessageFrom(Framework::Character::FrameworkCharacter* character);
    // The message a bot posts for a uniform draw in [0, 1]: a sticker below the sticker chance, a line
    // otherwise or when there are no stickers; none with no match running.
    std::optional<ChatMessage> GetFakeMessage(const Framework::Character::FrameworkCharacter& sender,
                                              float draw) const;
    // A line in the language of the sender's nickname; none with no match running.
    std::optional<ChatMessage>
    GetFakeChatMessage(const Framework::Character::FrameworkCharacter& sender) const;
    // A random sticker; none with no match running or no stickers.
    std::optional<ChatMessage>
    GetFakeStickerMessage(const Framework::Character::FrameworkCharacter& sender) const;
    // The agent of a random character of the match: none for the player, or with no match running.
    Framework::AI::FrameworkNpcAgent* GetRandomAgent() const;

    // The speaker loop, hosted by the game components so that it runs for the whole game.
    Engine::Routine FakeSendLoop();

protected:
    void OnStart() override;

private:
    static bool IsMatchRunning();
    // The draws behind the messages above, written into message; false for none.
    bool FillFakeMessage(const Framework::Character::FrameworkCharacter& sender, float draw,
                         ChatMessage& message) const;
    bool FillFakeChatMessage(const Framework::Character::FrameworkCharacter& sender, ChatMessage& message) const;
    bool FillFakeStickerMessage(const Framework::Character::FrameworkCharacter& sender, ChatMessage& message) const;

    Engine::Ref<Chat> m_Chat;
    Kitbase::FloatMinMax m_SendTimeRange{7.0f, 12.0f};
    float m_StickerChance = 0.25f;
    // The message posted last, reused (with its room) by the next one.
    ChatMessage m_Message{"", ""};
};

} // namespace Framework::Chatting
