#include "engine/text/TextLayout.h"

#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

TextLayout::TextLayout(FontLibrary* library) : m_Library(library)
{
}

bool TextLayout::Set(std::string_view utf8, const TextStyle& style, const TextLayoutSettings& settings)
{
    if (m_Valid && m_Text == utf8 && m_Style == style && m_Settings == settings)
    {
        return false;
    }
    m_Text.assign(utf8);
    m_Style = style;
    m_Settings = settings;
    m_Valid = true;
    m_Glyphs.clear();
    m_Lines.clear();
    m_Stops.clear();
    m_StopPlaces.clear();

    Font& font = Font::Default();
    float size = style.PixelSize;
    float scale = size / Font::BakeSize;
    float lineHeight = font.LineHeight(size) * settings.LineSpacing;
    TextLine line;
    line.Height = lineHeight;
    line.Baseline = font.Ascender(size);
    float x = 0.0f;
    size_t index = 0;
    auto finishLine = [&](size_t end) {
        line.Width = x;
        line.End = static_cast<uint32_t>(end);
        m_Lines.push_back(line);
        m_Size.x = std::max(m_Size.x, x);
        line.Top += lineHeight;
        line.Baseline += lineHeight;
        line.Begin = static_cast<uint32_t>(end);
        x = 0.0f;
    };
    m_Size = glm::vec2(0.0f);
    while (index < m_Text.size())
    {
        size_t start = index;
        char32_t character = Font::DecodeUtf8(m_Text, index);
        m_Stops.push_back(static_cast<uint32_t>(start));
        m_StopPlaces.push_back({x, static_cast<uint16_t>(m_Lines.size())});
        if (character == U'\n')
        {
            finishLine(start);
            line.Begin = static_cast<uint32_t>(index);
            continue;
        }
        const Glyph& glyph = font.Find(character);
        if (glyph.Present)
        {
            LaidOutGlyph out;
            out.Rect = glm::vec4(x + glyph.Bearing.x * scale, line.Baseline - glyph.Bearing.y * scale, glyph.Size * scale);
            out.UvRect = glm::vec4(glyph.UvMin, glyph.UvMax - glyph.UvMin);
            out.Colour = style.Colour;
            out.Atlas = font.Atlas().get();
            out.Cluster = static_cast<uint32_t>(start);
            out.Line = static_cast<uint16_t>(m_Lines.size());
            m_Glyphs.push_back(out);
        }
        x += glyph.Advance * scale;
    }
    m_Stops.push_back(static_cast<uint32_t>(m_Text.size()));
    m_StopPlaces.push_back({x, static_cast<uint16_t>(m_Lines.size())});
    finishLine(m_Text.size());
    m_Size.y = static_cast<float>(m_Lines.size()) * lineHeight;
    return true;
}

CaretPosition TextLayout::Caret(size_t sourceIndex) const
{
    CaretPosition caret;
    if (m_Stops.empty())
    {
        return caret;
    }
    auto found = std::lower_bound(m_Stops.begin(), m_Stops.end(), static_cast<uint32_t>(std::min(sourceIndex, m_Text.size())));
    size_t stop = std::min(static_cast<size_t>(found - m_Stops.begin()), m_Stops.size() - 1);
    const Stop& place = m_StopPlaces[stop];
    const TextLine& line = m_Lines[std::min<size_t>(place.Line, m_Lines.size() - 1)];
    caret.X = line.Left + place.X;
    caret.Top = line.Top;
    caret.Height = line.Height;
    caret.Line = place.Line;
    return caret;
}

size_t TextLayout::IndexAt(glm::vec2 point) const
{
    size_t best = m_Text.size();
    float bestDistance = INFINITY;
    for (size_t i = 0; i < m_Stops.size(); ++i)
    {
        CaretPosition caret = Caret(m_Stops[i]);
        float dy = point.y < caret.Top ? caret.Top - point.y : point.y > caret.Top + caret.Height ? point.y - caret.Top - caret.Height : 0.0f;
        float distance = dy * 1000.0f + std::fabs(point.x - caret.X);
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = m_Stops[i];
        }
    }
    return best;
}

void TextLayout::SelectionRects(size_t from, size_t to, std::vector<glm::vec4>& out) const
{
    out.clear();
    if (from >= to)
    {
        return;
    }
    CaretPosition a = Caret(from);
    CaretPosition b = Caret(to);
    out.push_back(glm::vec4(std::min(a.X, b.X), a.Top, std::fabs(b.X - a.X), a.Height));
}

} // namespace Engine
