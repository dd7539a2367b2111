#pragma once
// The speech bubble over a character's head: a line word-wrapped and sized to its text, or a
// sticker, shown for 2.5 s; a new message replaces the shown one and starts the time again.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>

namespace Engine
{
class SceneObject;
class SpriteRenderer;
class TextLabel3D;
class Transform;
} // namespace Engine

namespace Framework::Chatting
{

class ChatMessage;
class ChatSticker;

class ChatBubble final : public Engine::Component
{
public:
    static constexpr float DefaultDisplayTime = 2.5f;
    // Characters per line before a word goes to the next one.
    static constexpr int MaxLineLength = 18;
    // The bubble grows by this much a line; one line of text is about this tall.
    static constexpr float LineHeight = 0.4f;
    // Words longer than this are cut into lines of MaxLineLength, and a bubble holds at most
    // MaxLines lines (the last one ends in an ellipsis), so no line of any length fills the sky.
    static constexpr int MaxWordLength = 2 * MaxLineLength;
    static constexpr int MaxLines = 6;
    // Bytes of shown text the bubble has room for from the start (a bot's longest line is under
    // 60); longer lines still show, allocating.
    static constexpr size_t ReservedText = 128;

    ChatBubble() = default;
    ChatBubble(Engine::SpriteRenderer* background, Engine::SpriteRenderer* bubble, Engine::SpriteRenderer* sticker,
               Engine::TextLabel3D* text, Engine::SceneObject* body);

    // Makes the bubble object under parent with its shape, text and sticker; hidden until a message.
    static ChatBubble& Build(Engine::Transform& parent);

    // Shows the message (a sticker or a line) and hides the bubble DisplayTime seconds later.
    void Initialize(const ChatMessage& message);
    void ShowText(std::string_view text);
    void ShowSticker(const ChatSticker& sticker);

    // Greedy wrap by words at single spaces: a line holds at most maxLineLength characters unless
    // one word is longer (it is never broken); lines are joined with "\n".
    static std::string WrapText(std::string_view text, int maxLineLength);
    static void WrapText(std::string_view text, int maxLineLength, std::string& out);
    // The text with every word longer than maxWordLength cut into pieces of pieceLength.
    static std::string BreakLongWords(std::string_view text, int maxWordLength, int pieceLength);
    static void BreakLongWords(std::string_view text, int maxWordLength, int pieceLength, std::string& out);
    // At most maxLines of wrapped, the last kept line ending in "…" when lines were dropped.
    static std::string LimitLines(std::string_view wrapped, int maxLines);
    // The forms with out write into it (not one of the inputs), reusing what it holds.
    static void LimitLines(std::string_view wrapped, int maxLines, std::string& out);
    // Characters (code points) of UTF-8 text.
    static int Length(std::string_view text);
    // Width of the widest line of text on the label, in the bubble's units.
    float GetWidth(const std::string& text) const;

    float DisplayTime() const { return m_DisplayTime; }
    void SetDisplayTime(float seconds) { m_DisplayTime = seconds; }
    // The drawn size of the bubble's shape, in the bubble's units.
    glm::vec2 BubbleSize() const;
    Engine::TextLabel3D* Text() const { return m_Text.Get(); }
    Engine::SpriteRenderer* Background() const { return m_BackgroundSprite.Get(); }
    Engine::SpriteRenderer* Bubble() const { return m_BubbleSprite.Get(); }
    Engine::SpriteRenderer* Sticker() const { return m_StickerSprite.Get(); }

protected:
    void OnUpdate() override;

private:
    void CancelHide();
    void Deactivate();
    // Sets the shape's drawn size and places the body so that the tail's tip is at the bubble's origin.
    void SetBubbleSize(const glm::vec2& size);

    Engine::Ref<Engine::SpriteRenderer> m_BackgroundSprite;
    Engine::Ref<Engine::SpriteRenderer> m_BubbleSprite;
    Engine::Ref<Engine::SpriteRenderer> m_StickerSprite;
    Engine::Ref<Engine::TextLabel3D> m_Text;
    Engine::Ref<Engine::SceneObject> m_Body;
    float m_DisplayTime = DefaultDisplayTime;
    // When the shown message goes, in game time; only while armed.
    float m_HideAt = 0.0f;
    bool m_HideArmed = false;
    // The shown line and a working copy, kept so that new lines reuse their room.
    std::string m_Shown;
    std::string m_Scratch;
};

} // namespace Framework::Chatting
