#pragma once
// A text label in any script: size, colour, bold, alignment inside its rectangle (left and right
// follow the text's direction: Arabic starts at the right), rich-text tags, wrapping at the
// rectangle's width, and what happens to text that does not fit (spill over or be cut off).

#include "engine/ui/UIGraphic.h"
#include "engine/ui/UITextLayout.h"

#include <string>
#include <string_view>

namespace Engine
{

class UIText : public UIGraphic
{
public:
    enum class Overflow
    {
        Overflow, // lines past the bottom are still drawn
        Truncate, // lines that do not fit are dropped
    };

    const std::string& Text() const { return m_Text; }
    void SetText(std::string_view text);
    // Room for texts of up to characters bytes, so that a label given new text (a chat row) in the
    // middle of a match lays it out without allocating.
    void Reserve(size_t characters);
    float FontSize() const { return m_Style.Size; }
    void SetFontSize(float size) { m_Style.Size = size; }
    bool Bold() const { return m_Style.Bold; }
    void SetBold(bool bold) { m_Style.Bold = bold; }
    TextAnchor Alignment() const { return m_Style.Alignment; }
    void SetAlignment(TextAnchor alignment) { m_Style.Alignment = alignment; }
    bool RichText() const { return m_Style.RichText; }
    void SetRichText(bool rich) { m_Style.RichText = rich; }
    bool Wrap() const { return m_Style.Wrap; }
    void SetWrap(bool wrap) { m_Style.Wrap = wrap; }
    Overflow VerticalOverflow() const { return m_Overflow; }
    void SetVerticalOverflow(Overflow overflow) { m_Overflow = overflow; }

    // The laid-out text for the rectangle's current width.
    const UITextLayout& Layout();
    // Where the block's top-left corner sits inside rect, from the alignment.
    glm::vec2 BlockOrigin(const glm::vec4& rect);

    glm::vec2 PreferredSize(float maxWidth) override;
    void Draw(UIPainter& painter, const glm::vec4& rect) override;

private:
    // Screen pixels per layout unit as the label is drawn now (the canvas's scale and any of its own).
    float DrawnScale();
    // The scale glyphs are rasterised and laid out at: it follows the drawn scale only in coarse
    // steps, so a label that pulses or pops keeps its layout while it moves.
    float RasterScale();

    std::string m_Text;
    UITextStyle m_Style;
    Overflow m_Overflow = Overflow::Overflow;
    UITextLayout m_Layout;
    UITextLayout m_Measure;
    float m_RasterScale = 0.0f; // 0: not laid out yet
    float m_SeenScale = 0.0f;
    int m_SeenFrame = -1;
    bool m_ScaleHeld = false;
};

} // namespace Engine
