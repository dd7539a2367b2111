#include "framework/Chatting/ChatMessage.h"

#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "framework/Chatting/ChatSticker.h"

#include <string_view>

namespace Framework::Chatting
{

ChatMessage::ChatMessage(std::string sender, const ChatSticker* sticker) : m_Sender(std::move(sender))
{
    if (sticker)
    {
        m_Text = ":" + sticker->Name() + ":";
    }
}

bool ChatMessage::TryGetSticker(const ChatSticker*& sticker) const
{
    sticker = nullptr;
    // ":" alone starts and ends with a colon too, but names nothing.
    if (m_Text.size() < 3 || m_Text.front() != ':' || m_Text.back() != ':')
    {
        return false;
    }
    const std::string_view name = std::string_view(m_Text).substr(1, m_Text.size() - 2);
    const std::string path = std::string(StickerDirectory) + "/" + std::string(name);
    sticker = Engine::Runtime::Current().GetResources().Load<ChatSticker>(path);
    return sticker != nullptr;
}

} // namespace Framework::Chatting
