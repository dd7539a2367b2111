#include "framework/Chatting/ChatBubble.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/SvgImage.h"
#include "engine/render/TextLabel3D.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/Chatting/ChatMessage.h"
#include "framework/Chatting/ChatSticker.h"

#include <algorithm>
#include <cmath>

namespace Framework::Chatting
{
namespace
{
constexpr const char* FillPicture = "UI/Chat/BubbleFill";
constexpr const char* OutlinePicture = "UI/Chat/Bubble";
// Both bubble pictures share a 96 x 78 view box: the body above, the tail at the bottom left.
// Borders (left, bottom, right, top) keep the corners and the tail out of the stretched middle.
constexpr glm::vec4 BubbleBorder{36.0f, 38.0f, 24.0f, 24.0f};
constexpr float TailTipX = 16.0f;
constexpr float TailHeight = 18.0f;
// Rasterised at twice the view box; 120 SVG units make a metre.
constexpr float RasterScale = 2.0f;
constexpr float PixelsPerUnit = 240.0f;
constexpr float SvgUnit = RasterScale / PixelsPerUnit;

constexpr int FontSize = 48;
const glm::vec4 TextColour{0.106f, 0.165f, 0.290f, 1.0f}; // navy
// The parts sit a little apart along the bubble's forward axis so that they sort back to front.
constexpr float Layer = 0.01f;

std::shared_ptr<Engine::Sprite> BubbleSprite(const char* path)
{
    Engine::SvgImage* image = Engine::Runtime::Current().GetResources().Load<Engine::SvgImage>(path);
    if (!image)
    {
        return nullptr;
    }
    return std::make_shared<Engine::Sprite>(image->MakeSprite(RasterScale, BubbleBorder, PixelsPerUnit));
}

Engine::SpriteRenderer& Part(Engine::Transform& parent, const char* name, float depth)
{
    Engine::SceneObject& object = Engine::SceneObject::Create(name, parent);
    object.GetTransform().SetLocalPosition({0.0f, 0.0f, depth});
    auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
    renderer.SetFacing(Engine::Facing::Transform);
    return renderer;
}

bool IsContinuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The byte offset after count characters of text (or its end).
size_t Advance(std::string_view text, size_t from, int count)
{
    size_t at = from;
    for (int i = 0; i < count && at < text.size(); ++i)
    {
        ++at;
        while (at < text.size() && IsContinuation(text[at]))
        {
            ++at;
        }
    }
    return at;
}
} // namespace

ChatBubble::ChatBubble(Engine::SpriteRenderer* background, Engine::SpriteRenderer* bubble,
                       Engine::SpriteRenderer* sticker, Engine::TextLabel3D* text, Engine::SceneObject* body)
    : m_BackgroundSprite(background), m_BubbleSprite(bubble), m_StickerSprite(sticker), m_Text(text), m_Body(body)
{
}

ChatBubble& ChatBubble::Build(Engine::Transform& parent)
{
    Engine::SceneObject& root = Engine::SceneObject::Create("ChatBubble", parent);
    Engine::SceneObject& body = Engine::SceneObject::Create("Body", root.GetTransform());
    Engine::Transform& inside = body.GetTransform();

    Engine::SpriteRenderer& background = Part(inside, "Background", -2.0f * Layer);
    background.SetSprite(BubbleSprite(FillPicture));
    Engine::SpriteRenderer& bubble = Part(inside, "Bubble", -Layer);
    bubble.SetSprite(BubbleSprite(OutlinePicture));
    Engine::SpriteRenderer& sticker = Part(inside, "Sticker", 0.0f);
    sticker.SetEnabled(false);

    Engine::SceneObject& label = Engine::SceneObject::Create("Text", inside);
    label.GetTransform().SetLocalPosition({0.0f, 0.0f, Layer});
    auto& text = label.AddComponent<Engine::TextLabel3D>();
    text.SetFacing(Engine::Facing::Transform);
    text.SetColour(TextColour);
    text.SetFontSize(FontSize);
    text.SetAnchor(Engine::TextAnchor::MiddleCenter);
    // One line of text is LineHeight tall, as the bubble's sizes expect.
    text.SetText("Hg");
    const float lineHeight = text.Layout().Lines().empty() ? 0.0f : text.Layout().Lines()[0].Height;
    text.SetCharacterSize(lineHeight > 0.0f ? LineHeight / (lineHeight * 0.1f) : 0.06f);
    text.SetText("");
    text.Reserve(ReservedText);

    ChatBubble& result = root.AddComponent<ChatBubble>(&background, &bubble, &sticker, &text, &body);
    result.m_Shown.reserve(ReservedText);
    result.m_Scratch.reserve(ReservedText);
    root.SetActive(false);
    return result;
}

void ChatBubble::Initialize(const ChatMessage& message)
{
    CancelHide();
    if (Engine::TextLabel3D* text = m_Text.Get())
    {
        text->Owner().SetActive(false);
    }
    if (m_StickerSprite)
    {
        m_StickerSprite->SetEnabled(false);
    }
    if (m_BackgroundSprite)
    {
        m_BackgroundSprite->SetEnabled(false);
    }
    const ChatSticker* sticker = nullptr;
    if (message.TryGetSticker(sticker) && sticker->Picture())
    {
        ShowSticker(*sticker);
    }
    else
    {
        // A sticker without its picture still says something: its label.
        ShowText(sticker ? std::string_view(sticker->Label()) : std::string_view(message.Text()));
    }
    // Timed by the bubble itself: a scheduled call would allocate at every message.
    m_HideAt = Engine::Time::Now() + m_DisplayTime;
    m_HideArmed = true;
}

void ChatBubble::ShowSticker(const ChatSticker& sticker)
{
    const std::shared_ptr<Engine::Sprite>& picture = sticker.Picture();
    glm::vec2 size(1.0f);
    if (Engine::SpriteRenderer* renderer = m_StickerSprite.Get())
    {
        renderer->SetSprite(picture);
        renderer->SetSize(picture ? picture->UnitSize() : glm::vec2(1.0f));
        renderer->SetEnabled(true);
        size = renderer->Size();
    }
    SetBubbleSize({size.x + 0.3f, size.y + 0.1f});
}

void ChatBubble::ShowText(std::string_view text)
{
    Engine::TextLabel3D* label = m_Text.Get();
    if (label)
    {
        label->Owner().SetActive(true);
    }
    if (m_BackgroundSprite)
    {
        m_BackgroundSprite->SetEnabled(true);
    }
    // Through the bubble's own buffers, which keep their size from line to line.
    BreakLongWords(text, MaxWordLength, MaxLineLength, m_Shown);
    WrapText(m_Shown, MaxLineLength, m_Scratch);
    LimitLines(m_Scratch, MaxLines, m_Shown);
    const std::string& wrapped = m_Shown;
    if (label)
    {
        label->SetText(wrapped);
    }
    const int lines = static_cast<int>(std::count(wrapped.begin(), wrapped.end(), '\n')) + 1;
    const float width = GetWidth(wrapped) + 0.3f;
    const float height = static_cast<float>(lines - 1) * LineHeight + 1.0f + 0.1f;
    SetBubbleSize({std::max(width, 1.0f), std::max(height, 1.0f)});
}

std::string ChatBubble::WrapText(std::string_view text, int maxLineLength)
{
    std::string result;
    WrapText(text, maxLineLength, result);
    return result;
}

void ChatBubble::WrapText(std::string_view text, int maxLineLength, std::string& out)
{
    out.clear();
    // The line being filled is out from lineStart on; the lines before it are done.
    size_t lineStart = 0;
    int lineLength = 0;
    auto endLine = [&] {
        if (lineStart > 0)
        {
            out.insert(lineStart, 1, '\n');
        }
        lineStart = out.size();
        lineLength = 0;
    };
    size_t start = 0;
    while (start <= text.size())
    {
        const size_t space = std::min(text.find(' ', start), text.size());
        const std::string_view word = text.substr(start, space - start);
        const int wordLength = Length(word);
        if (maxLineLength < lineLength + wordLength + 1)
        {
            endLine();
        }
        else if (out.size() > lineStart)
        {
            out += ' ';
            ++lineLength;
        }
        out += word;
        lineLength += wordLength;
        start = space + 1;
    }
    if (out.size() > lineStart)
    {
        endLine();
    }
}

std::string ChatBubble::BreakLongWords(std::string_view text, int maxWordLength, int pieceLength)
{
    std::string result;
    BreakLongWords(text, maxWordLength, pieceLength, result);
    return result;
}

void ChatBubble::BreakLongWords(std::string_view text, int maxWordLength, int pieceLength, std::string& out)
{
    out.clear();
    size_t start = 0;
    while (start <= text.size())
    {
        const size_t space = std::min(text.find(' ', start), text.size());
        std::string_view word = text.substr(start, space - start);
        if (Length(word) > maxWordLength)
        {
            while (!word.empty())
            {
                const size_t cut = Advance(word, 0, pieceLength);
                out += word.substr(0, cut);
                word.remove_prefix(cut);
                if (!word.empty())
                {
                    out += ' ';
                }
            }
        }
        else
        {
            out += word;
        }
        if (space < text.size())
        {
            out += ' ';
        }
        start = space + 1;
    }
}

std::string ChatBubble::LimitLines(std::string_view wrapped, int maxLines)
{
    std::string result;
    LimitLines(wrapped, maxLines, result);
    return result;
}

void ChatBubble::LimitLines(std::string_view wrapped, int maxLines, std::string& out)
{
    size_t end = 0;
    for (int line = 0; line < maxLines; ++line)
    {
        end = wrapped.find('\n', end == 0 && line == 0 ? 0 : end + 1);
        if (end == std::string_view::npos)
        {
            out.assign(wrapped);
            return;
        }
    }
    out.assign(wrapped.substr(0, end));
    out += "\xE2\x80\xA6";
}

int ChatBubble::Length(std::string_view text)
{
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char byte) { return !IsContinuation(byte); }));
}

float ChatBubble::GetWidth(const std::string& text) const
{
    const Engine::TextLabel3D* label = m_Text.Get();
    if (!label)
    {
        return 0.0f;
    }
    // The shaped lines, not a sum of lone glyphs: joined scripts and kerning change the widths.
    Engine::TextLabel3D& measured = const_cast<Engine::TextLabel3D&>(*label);
    // The shown text (a new line's, measured as it is shown) needs no swap.
    const bool swap = measured.Text() != text;
    std::string shown;
    if (swap)
    {
        shown = measured.Text();
        measured.SetText(text);
    }
    float widest = 0.0f;
    for (const Engine::TextLine& line : measured.Layout().Lines())
    {
        widest = std::max(widest, line.Width);
    }
    if (swap)
    {
        measured.SetText(shown);
    }
    return widest * label->CharacterSize() * 0.1f * std::fabs(label->GetTransform().LocalScale().x);
}

glm::vec2 ChatBubble::BubbleSize() const
{
    return m_BubbleSprite ? m_BubbleSprite->Size() : glm::vec2(0.0f);
}

void ChatBubble::OnUpdate()
{
    if (m_HideArmed && Engine::Time::Now() >= m_HideAt)
    {
        Deactivate();
    }
}

void ChatBubble::CancelHide()
{
    m_HideArmed = false;
}

void ChatBubble::Deactivate()
{
    m_HideArmed = false;
    Owner().SetActive(false);
}

void ChatBubble::SetBubbleSize(const glm::vec2& size)
{
    if (m_BubbleSprite)
    {
        m_BubbleSprite->SetSize(size);
    }
    if (m_BackgroundSprite)
    {
        m_BackgroundSprite->SetSize(size);
    }
    // The tail's tip at the origin (over the head), the body to its right as seen (the parts face
    // the camera along the object's forward axis, so the seen right is the local -x); the text and
    // the sticker in the middle of the body above the tail.
    if (Engine::SceneObject* body = m_Body.Get())
    {
        body->GetTransform().SetLocalPosition({TailTipX * SvgUnit - size.x * 0.5f, size.y * 0.5f, 0.0f});
    }
    const float middle = TailHeight * SvgUnit * 0.5f;
    if (Engine::TextLabel3D* text = m_Text.Get())
    {
        text->GetTransform().SetLocalPosition({0.0f, middle, Layer});
    }
    if (Engine::SpriteRenderer* sticker = m_StickerSprite.Get())
    {
        sticker->GetTransform().SetLocalPosition({0.0f, middle, 0.0f});
    }
}

} // namespace Framework::Chatting
