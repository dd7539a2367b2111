/*
 * Turns a sticker into message text and back. Assign writes the sticker's name between colons, and
 * TryGetSticker strips the colons and loads the asset of that name. The text is thus the only
 * record that a message is a sticker.
 */
#include "framework/Chatting/ChatMessage.h"

#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "framework/Chatting/ChatSticker.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace Framework::Chatting
{

ChatMessage::ChatMessage(std::string sender, const ChatSticker* sticker) : m_Sender(std::move(sender))
{
    Assign(m_Sender, sticker);
}

void ChatMessage::Assign(std::string_view sender, const ChatSticker* sticker)
{
    // The constructor passes m_Sender itself, which needs no copying; a view starting at its
    // buffer counts as the sender already held.
    if (sender.data() != m_Sender.data())
    {
        m_Sender.assign(sender);
    }
    m_Text.clear();
    if (sticker)
    {
        m_Text += ':';
        m_Text += sticker->Name();
        m_Text += ':';
    }
}

bool ChatMessage::TryGetSticker(const ChatSticker*& sticker) const
{
    // Cleared first, so the caller gets null whenever the answer is false.
    sticker = nullptr;
    // ":" alone starts and ends with a colon too, but names nothing.
    if (m_Text.size() < 3 || m_Text.front() != ':' || m_Text.back() != ':')
    {
        return false;
    }
    // ":Laugh:" has 7 characters; the 5 from index 1 give "Laugh".
    const std::string_view name = std::string_view(m_Text).substr(1, m_Text.size() - 2);
    // Put together on the stack: a sticker posted in a match looks its picture up without allocating.
    constexpr std::string_view directory = StickerDirectory;
    std::array<char, 128> path{};
    // The directory and slash take 13 bytes, so names up to 115 fit; longer ones go through a heap
    // string.
    if (directory.size() + 1 + name.size() > path.size())
    {
        sticker = Engine::Runtime::Current().GetResources().Load<ChatSticker>(std::string(directory) + "/" +
                                                                              std::string(name));
        return sticker != nullptr;
    }
    auto end = std::copy(directory.begin(), directory.end(), path.begin());
    *end++ = '/';
    end = std::copy(name.begin(), name.end(), end);
    sticker = Engine::Runtime::Current().GetResources().Load<ChatSticker>(
        std::string_view(path.data(), static_cast<size_t>(end - path.begin())));
    return sticker != nullptr;
}

} // namespace Framework::Chatting
