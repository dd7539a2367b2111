#pragma once
// One chat line: who sent it and its text. A text of the form ":Name:" naming a sticker under
// "ChatStickers/" is that sticker, whoever typed it.

#include <string>
#include <string_view>
#include <utility>

namespace Framework::Chatting
{

class ChatSticker;

class ChatMessage
{
public:
    static constexpr const char* StickerDirectory = "ChatStickers";

    ChatMessage(std::string sender, std::string text) : m_Sender(std::move(sender)), m_Text(std::move(text))
    {
    }
    // The sticker's code as the text; no sticker leaves the text empty.
    ChatMessage(std::string sender, const ChatSticker* sticker);

    // Room for a sender and a text of these many bytes: a message kept and assigned again (a chat
    // row's) then takes new ones without allocating.
    void Reserve(size_t senderBytes, size_t textBytes)
    {
        m_Sender.reserve(senderBytes);
        m_Text.reserve(textBytes);
    }

    // Takes a new sender and text (or sticker) into the room this message already has.
    void Assign(std::string_view sender, std::string_view text)
    {
        m_Sender.assign(sender);
        m_Text.assign(text);
    }
    void Assign(std::string_view sender, const ChatSticker* sticker);

    const std::string& Sender() const { return m_Sender; }
    const std::string& Text() const { return m_Text; }

    // Whether the text is the code of an existing sticker, and which one.
    bool TryGetSticker(const ChatSticker*& sticker) const;

private:
    std::string m_Sender;
    std::string m_Text;
};

} // namespace Framework::Chatting
