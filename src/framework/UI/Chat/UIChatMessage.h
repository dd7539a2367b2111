#pragma once
// One row of the chat window: the sender in bold red, a colon, then the line, wrapped to the row's
// width; or the sender and the sticker's picture.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/Chatting/ChatMessage.h"

#include <string>
#include <string_view>

namespace Engine
{
class Transform;
class UIImage;
class UILayoutElement;
class UIText;
} // namespace Engine

namespace Framework::UI
{

class UIChatMessage final : public Engine::Component
{
public:
    static constexpr float FontSize = 22.0f;
    static constexpr float StickerSize = 56.0f;
    // Bytes of row text a row has room for from the start (a bot's longest line with the longest
    // name and the tags is about 140); longer lines still show, allocating.
    static constexpr size_t ReservedText = 192;

    UIChatMessage() = default;
    UIChatMessage(Engine::UIText* text, Engine::UIImage* image, Engine::UILayoutElement* element);

    // A row under content, last of its children.
    static UIChatMessage& Build(Engine::Transform& content);

    void Initialize(const Chatting::ChatMessage& message);

    const Chatting::ChatMessage& Message() const { return m_Message; }
    Engine::UIText* MessageText() const { return m_MessageText.Get(); }
    Engine::UIImage* MessageImage() const { return m_MessageImage.Get(); }
    // "<b><color=#FF0000>sender</color></b>: ".
    static std::string Prefix(std::string_view sender);
    // Text shown as typed: a "<" never opens a tag of the label's rich text.
    static std::string Plain(std::string_view text);
    // The same, added to the end of out.
    static void AppendPrefix(std::string& out, std::string_view sender);
    static void AppendPlain(std::string& out, std::string_view text);

private:
    Engine::Ref<Engine::UIText> m_MessageText;
    Engine::Ref<Engine::UIImage> m_MessageImage;
    Engine::Ref<Engine::UILayoutElement> m_Element;
    Chatting::ChatMessage m_Message{"", ""};
    // The row's text as shown, kept so that the next message reuses its room.
    std::string m_Shown;
};

} // namespace Framework::UI
