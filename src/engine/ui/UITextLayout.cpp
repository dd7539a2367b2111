/*
 * Turns label text into drawable quads and caret positions. Update hands the text and settings to
 * m_Layout and stops there if nothing changed and the last result is still valid; otherwise
 * Convert rebuilds the quads, the box measures and the caret stops from the shaped result. Convert
 * reads m_MaxWidth, so Update has to store the width first.
 */
#include "engine/ui/UITextLayout.h"

#include <algorithm>

namespace Engine
{

namespace
{

// Only the horizontal part of the anchor matters here; the left anchors fall through to Start.
TextAlign AlignOf(TextAnchor anchor)
{
    switch (anchor)
    {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
        return TextAlign::Centre;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return TextAlign::End;
    default:
        return TextAlign::Start;
    }
}

// Length of the UTF-8 sequence a lead byte starts (1 for a stray continuation byte).
size_t SequenceLength(unsigned char lead)
{
    // Tested from the highest bound down, as each test is only a lower limit: 0xE2 fails the
    // first, passes the second and gives 3.
    if (lead >= 0xF0)
    {
        return 4;
    }
    if (lead >= 0xE0)
    {
        return 3;
    }
    if (lead >= 0xC0)
    {
        return 2;
    }
    return 1;
}

} // namespace

bool UITextLayout::Update(const std::string& text, const UITextStyle& style, float maxWidth,
                          float rasterScale)
{
    // Zero stands for no wrapping, both in the settings and in Convert's choice of box.
    float width = style.Wrap && maxWidth > 0.0f ? maxWidth : 0.0f;
    TextLayoutSettings settings;
    settings.MaxWidth = width;
    settings.Align = AlignOf(style.Alignment);
    settings.RichText = style.RichText;
    settings.RasterScale = rasterScale > 0.0f ? rasterScale : 1.0f;
    // Shaped in plain white, so that Convert can tell glyphs coloured by a tag from the rest.
    TextStyle shaped{style.Size, glm::vec4(1.0f), style.Bold};
    bool changed = m_Layout.Set(text, shaped, settings);
    // After Invalidate the quads are rebuilt even if the layout reports no change.
    if (!changed && m_Valid)
    {
        return false;
    }
    m_MaxWidth = width;
    m_Valid = true;
    Convert(style);
    ++m_Builds;
    return true;
}

void UITextLayout::Reserve(size_t characters)
{
    m_Layout.Reserve(characters);
    // Bytes are an upper bound for characters; the extra caret stop is the one after the last
    // character.
    m_Quads.reserve(characters + 1);
    m_CaretStops.reserve(characters + 1);
}

void UITextLayout::Convert(const UITextStyle& style)
{
    m_Quads.clear();
    const std::vector<TextLine>& lines = m_Layout.Lines();
    for (const LaidOutGlyph& glyph : m_Layout.Glyphs())
    {
        bool own = glyph.Colour != glm::vec4(1.0f);
        float lineBottom =
            glyph.Line < lines.size() ? lines[glyph.Line].Top + lines[glyph.Line].Height : 0.0f;
        // Flips y from down to up and stores the bottom edge: a glyph at y 4 with height 10 gets y
        // -14.
        m_Quads.push_back(
            {glm::vec4(glyph.Rect.x, -(glyph.Rect.y + glyph.Rect.w), glyph.Rect.z, glyph.Rect.w),
             glyph.UvRect, glyph.Colour, glyph.Atlas, own, lineBottom});
    }
    float left = 0.0f;
    float right = 0.0f;
    float widest = 0.0f;
    bool first = true;
    for (const TextLine& line : m_Layout.Lines())
    {
        // The first line seeds both edges, since starting from 0 would stretch a box lying wholly
        // to one side of it.
        left = first ? line.Left : std::min(left, line.Left);
        right = first ? line.Left + line.Width : std::max(right, line.Left + line.Width);
        widest = std::max(widest, line.Width);
        first = false;
    }
    m_Size = glm::vec2(widest, m_Layout.Size().y);
    if (m_MaxWidth > 0.0f)
    {
        m_BoxLeft = 0.0f;
        m_BoxWidth = m_MaxWidth;
    }
    else
    {
        m_BoxLeft = left;
        m_BoxWidth = right - left;
    }
    // Text without lines still needs a height, for instance 38.4 at size 32.
    m_LineHeight = m_Layout.Lines().empty() ? style.Size * 1.2f : m_Layout.Lines().front().Height;

    m_CaretStops.clear();
    const std::string& text = m_Layout.Text();
    size_t at = 0;
    while (at < text.size())
    {
        m_CaretStops.push_back(m_Layout.Caret(at).X);
        // Steps by whole characters: a one-byte letter followed by a two-byte one visits offsets 0
        // and 1, and the stop after the loop makes three. Empty text gets just that last stop.
        at += SequenceLength(static_cast<unsigned char>(text[at]));
    }
    m_CaretStops.push_back(m_Layout.Caret(text.size()).X);
}

} // namespace Engine
