/*
 * Follows a chat and writes each message it receives to standard output as one line. Attach puts
 * the printer on the chat's own object; OnCreate and OnDestroy then add and remove the listener,
 * which formats messages through Line.
 */
#include "app/ChatLogPrinter.h"

#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "framework/Chatting/GlobalChat.h"

#include <algorithm>
#include <cstdio>

namespace App
{
namespace
{
std::string Printable(std::string text)
{
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative, count as
    // below 0x20 and turn into spaces.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    return text;
}
} // namespace

ChatLogPrinter::ChatLogPrinter(Framework::Chatting::Chat* chat) : m_Chat(chat) {}

bool ChatLogPrinter::Attach(Engine::Runtime& runtime)
{
    auto* chat = runtime.FindObjectOfType<Framework::Chatting::GlobalChat>();
    if (!chat)
    {
        return false;
    }
    chat->Owner().AddComponent<ChatLogPrinter>(chat);
    return true;
}

std::string ChatLogPrinter::Line(double gameSeconds, const Framework::Chatting::ChatMessage& message)
{
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", gameSeconds);
    return "chat " + std::string(seconds) + " " + Printable(message.Sender()) + ": " +
           Printable(message.Text());
}

void ChatLogPrinter::OnCreate()
{
    SetListener(true);
}

void ChatLogPrinter::OnDestroy()
{
    SetListener(false);
}

void ChatLogPrinter::OnMessageReceived(const Framework::Chatting::ChatMessage& message)
{
    std::printf("%s\n", Line(Engine::Time::GetClock().NowPrecise(), message).c_str());
    // Flushing per line lets a reader on a pipe see a message at once, not when the buffer fills.
    std::fflush(stdout);
}

void ChatLogPrinter::SetListener(bool add)
{
    Framework::Chatting::Chat* chat = m_Chat.Get();
    if (!chat)
    {
        return;
    }
    // Removal builds this action anew instead of keeping the added one, so both cases must bind
    // the same object, method and name.
    auto listener = Kitbase::Action<const Framework::Chatting::ChatMessage&>::Bind(
        this, &ChatLogPrinter::OnMessageReceived, "OnMessageReceived");
    if (add)
    {
        chat->OnMessageReceived().AddListener(listener);
    }
    else
    {
        chat->OnMessageReceived().RemoveListener(listener);
    }
}

} // namespace App
