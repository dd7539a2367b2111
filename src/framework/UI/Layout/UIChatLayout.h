#pragma once
// The match screen's chat at the left, under the pause button: the open/close button with its
// new-message marker and key hint, the sticker button, the chat window (rows, input field, send)
// and the sticker panel.

namespace Engine
{
class Transform;
}

namespace Framework::UI
{

class UIChat;

class UIChatLayout
{
public:
    static UIChat& Build(Engine::Transform& gameUI);
};

} // namespace Framework::UI
