/*
 * Builds a chat row and fills it from a message. Build creates the label, the layout element and a
 * hidden sticker image as a child, then hands them to the component. Initialize may run many times
 * on the same row, so each of its two outcomes, picture or text, must undo what the other left
 * behind. The Append functions write into an existing string to reuse its room; Prefix and Plain
 * wrap them for callers that want a new one.
 */
#include "framework/UI/Chat/UIChatMessage.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILayoutElement.h"
#include "engine/ui/UIText.h"
#include "framework/Chatting/ChatSticker.h"
#include "framework/UI/Layout/UIArt.h"
#include "framework/UI/Layout/UIFactory.h"

namespace Framework::UI
{

UIChatMessage::UIChatMessage(Engine::UIText* text, Engine::UIImage* image, Engine::UILayoutElement* element)
    : m_MessageText(text), m_MessageImage(image), m_Element(element)
{
}

UIChatMessage& UIChatMessage::Build(Engine::Transform& content)
{
    Engine::SceneObject& row = UIFactory::Node(content, "Message", {0.0f, 1.0f}, {0.0f, 0.0f}, {100.0f, FontSize});
    Engine::UIText& text = row.AddComponent<Engine::UIText>();
    text.SetFontSize(FontSize);
    text.SetColour(UIArt::White);
    text.SetRichText(true);
    text.SetWrap(true);
    text.SetAlignment(Engine::TextAnchor::UpperLeft);
    text.SetRaycastTarget(false);
    Engine::UILayoutElement& element = row.AddComponent<Engine::UILayoutElement>();

    Engine::SceneObject& sticker =
        UIFactory::Node(row.GetTransform(), "Sticker", {0.0f, 1.0f}, {0.0f, 0.0f}, {StickerSize, StickerSize});
    Engine::UIImage& image = sticker.AddComponent<Engine::UIImage>();
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    sticker.SetActive(false);
    UIChatMessage& message = row.AddComponent<UIChatMessage>(&text, &image, &element);
    // Made ahead of the match, a row takes its lines there without allocating.
    text.Reserve(ReservedText);
    message.m_Shown.reserve(ReservedText);
    message.m_Message.Reserve(64, ReservedText);
    return message;
}

std::string UIChatMessage::Prefix(std::string_view sender)
{
    std::string result;
    AppendPrefix(result, sender);
    return result;
}

std::string UIChatMessage::Plain(std::string_view text)
{
    std::string result;
    AppendPlain(result, text);
    return result;
}

// The sender goes through AppendPlain too, so a name containing "<" cannot break the bold and
// colour tags around it.
void UIChatMessage::AppendPrefix(std::string& out, std::string_view sender)
{
    out += "<b><color=#FF0000>";
    AppendPlain(out, sender);
    out += "</color></b>: ";
}

void UIChatMessage::AppendPlain(std::string& out, std::string_view text)
{
    // A zero-width space after each "<" keeps the tag reader from taking it as a tag.
    for (char c : text)
    {
        // "<b>" becomes "<", the three bytes of the space, then "b>": six bytes instead of three.
        // Other characters, including the bytes of multi-byte ones, pass through unchanged.
        out += c;
        if (c == '<')
        {
            out += "\xE2\x80\x8B";
        }
    }
}

void UIChatMessage::Initialize(const Chatting::ChatMessage& message)
{
    // Stored before the widgets are checked, so Message() answers even for a row that cannot draw.
    m_Message = message;
    Engine::UIText* text = m_MessageText.Get();
    Engine::UIImage* image = m_MessageImage.Get();
    if (!text || !image)
    {
        return;
    }
    std::string& shown = m_Shown;
    shown.clear();
    AppendPrefix(shown, message.Sender());
    const Chatting::ChatSticker* sticker = nullptr;
    if (message.TryGetSticker(sticker) && sticker->Picture())
    {
        // The label must hold just the prefix before it is measured below: a name 60 wide puts the
        // picture at x = 64.
        text->SetText(shown);
        image->SetSprite(sticker->Picture());
        image->Owner().SetActive(true);
        // The picture follows the sender's name on the first line.
        const float nameWidth = text->PreferredSize(0.0f).x;
        Engine::RectTransform::On(image->Owner()).SetAnchoredPosition({nameWidth + 4.0f, 0.0f});
        if (m_Element)
        {
            m_Element->SetPreferredHeight(StickerSize);
        }
        return;
    }
    image->Owner().SetActive(false);
    // A recycled row may still hold the sprite of an earlier sticker, so it is let go as well as
    // hidden.
    image->SetSprite(nullptr);
    // A sticker whose picture is gone still reads: its label.
    AppendPlain(shown, sticker ? std::string_view(sticker->Label()) : std::string_view(message.Text()));
    text->SetText(shown);
    if (m_Element)
    {
        // Takes back the fixed height of 56 that a sticker may have set on this row, so that the
        // text decides the height again.
        m_Element->SetPreferredHeight(-1.0f);
    }
}

} // namespace Framework::UI
