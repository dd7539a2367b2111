#pragma once
// One chat line: who sent it and its text. A text of the form ":Name:" naming a sticker under
// "ChatStickers/" is that sticker, whoever typed it.

#include <string>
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

    const std::string& Sender() const { return m_Sender; }
    const std::string& Text() const { return m_Text; }

    // Whether the text is the code of an existing sticker, and which one.
    bool TryGetSticker(const ChatSticker*& sticker) const;

private:
    std::string m_Sender;
    std::string m_Text;
};

} // namespace Framework::Chatting
