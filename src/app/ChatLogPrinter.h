#pragma once
// Prints the chat of a headless run to standard output, one "chat <game seconds> <speaker>: <text>"
// line per message, for --chat-log.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine
{
class Runtime;
}

namespace Framework::Chatting
{
class Chat;
class ChatMessage;
} // namespace Framework::Chatting

namespace App
{

class ChatLogPrinter final : public Engine::Component
{
public:
    explicit ChatLogPrinter(Framework::Chatting::Chat* chat);

    // Prints the main scene's global chat from now on; false when no global chat is loaded.
    static bool Attach(Engine::Runtime& runtime);
    // The printed line, with line breaks and other control characters shown as spaces.
    static std::string Line(double gameSeconds, const Framework::Chatting::ChatMessage& message);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnMessageReceived(const Framework::Chatting::ChatMessage& message);
    void SetListener(bool add);

    Engine::Ref<Framework::Chatting::Chat> m_Chat;
};

} // namespace App
