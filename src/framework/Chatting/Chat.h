#pragma once
// One chat channel: whatever is sent on it goes to its listeners (the chat window, the headless
// chat log) at once. Everything is local; nothing is kept.

#include "engine/scene/Component.h"
#include "framework/Chatting/ChatMessage.h"
#include "kitbase/Events/ListenerList.h"

namespace Framework::Chatting
{

class Chat : public Engine::Component
{
public:
    Kitbase::ListenerList<const ChatMessage&>& OnMessageReceived() { return m_OnMessageReceived; }

    void Send(const ChatMessage& message) { m_OnMessageReceived.Invoke(message); }

private:
    Kitbase::ListenerList<const ChatMessage&> m_OnMessageReceived;
};

} // namespace Framework::Chatting
