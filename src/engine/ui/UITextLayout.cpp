#include "engine/ui/UITextLayout.h"

#include "engine/render/Font.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace Engine
{

namespace
{

bool ParseHexColour(std::string_view hex, glm::vec4& colour)
{
    if (!hex.empty() && hex.front() == '#')
    {
        hex.remove_prefix(1);
    }
    if (hex.size() != 6 && hex.size() != 8)
    {
        return false;
    }
    float parts[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < hex.size() / 2; ++i)
    {
        unsigned value = 0;
        auto [end, error] = std::from_chars(hex.data() + i * 2, hex.data() + i * 2 + 2, value, 16);
        if (error != std::errc() || end != hex.data() + i * 2 + 2)
        {
            return false;
        }
        parts[i] = static_cast<float>(value) / 255.0f;
    }
    colour = glm::vec4(parts[0], parts[1], parts[2], parts[3]);
    return true;
}

float HorizontalFraction(TextAnchor anchor)
{
    switch (anchor)
    {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
        return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

} // namespace

bool UITextLayout::Update(const std::string& text, const UITextStyle& style, float maxWidth)
{
    if (m_Valid && text == m_Text && style == m_Style && maxWidth == m_MaxWidth)
    {
        return false;
    }
    m_Text.assign(text);
    m_Style = style;
    m_MaxWidth = maxWidth;
    m_Valid = true;
    ParseRuns(text, style);
    Build(style, maxWidth);
    ++m_Builds;
    return true;
}

void UITextLayout::ParseRuns(const std::string& text, const UITextStyle& style)
{
    m_Plain.clear();
    m_Runs.clear();
    struct Open
    {
        char Kind; // 'b', 'c', 's'
        float Size;
        glm::vec4 Colour;
        bool OwnColour;
        bool Bold;
    };
    // Tags nest a few deep at most; a fixed stack keeps parsing free of allocation.
    Open stack[16];
    int depth = 0;
    Open current{'-', style.Size, glm::vec4(1.0f), false, style.Bold};
    auto startRun = [&]() {
        uint32_t at = static_cast<uint32_t>(m_Plain.size());
        if (!m_Runs.empty() && m_Runs.back().Start == at)
        {
            m_Runs.back() = Run{at, at, current.Size, current.Colour, current.OwnColour, current.Bold};
            return;
        }
        if (!m_Runs.empty())
        {
            m_Runs.back().End = at;
        }
        m_Runs.push_back(Run{at, at, current.Size, current.Colour, current.OwnColour, current.Bold});
    };
    startRun();
    size_t index = 0;
    while (index < text.size())
    {
        if (style.RichText && text[index] == '<')
        {
            size_t close = text.find('>', index);
            if (close != std::string::npos)
            {
                std::string_view tag(text.data() + index + 1, close - index - 1);
                bool known = true;
                if (tag == "b" && depth < 16)
                {
                    stack[depth++] = current;
                    current.Kind = 'b';
                    current.Bold = true;
                }
                else if (tag.substr(0, 6) == "color=" && depth < 16)
                {
                    glm::vec4 colour;
                    std::string_view value = tag.substr(6);
                    if (!value.empty() && value.front() == '"' && value.back() == '"' && value.size() >= 2)
                    {
                        value = value.substr(1, value.size() - 2);
                    }
                    known = ParseHexColour(value, colour);
                    if (known)
                    {
                        stack[depth++] = current;
                        current.Kind = 'c';
                        current.Colour = colour;
                        current.OwnColour = true;
                    }
                }
                else if (tag.substr(0, 5) == "size=" && depth < 16)
                {
                    float size = 0.0f;
                    std::string_view value = tag.substr(5);
                    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
                    known = error == std::errc() && size > 0.0f;
                    if (known)
                    {
                        stack[depth++] = current;
                        current.Kind = 's';
                        current.Size = size;
                    }
                }
                else if ((tag == "/b" || tag == "/color" || tag == "/size") && depth > 0)
                {
                    current = stack[--depth];
                }
                else
                {
                    known = false;
                }
                if (known)
                {
                    index = close + 1;
                    startRun();
                    continue;
                }
            }
        }
        m_Plain.push_back(Font::DecodeUtf8(text, index));
    }
    m_Runs.back().End = static_cast<uint32_t>(m_Plain.size());
}

void UITextLayout::Build(const UITextStyle& style, float maxWidth)
{
    Font& font = Font::Default();
    m_Atlas = font.Atlas().get();
    m_Quads.clear();
    m_CaretStops.assign(m_Plain.size() + 1, 0.0f);
    m_LineStarts.clear();
    m_LineWidths.clear();

    size_t runIndex = 0;
    auto runOf = [&](size_t character) -> const Run& {
        while (runIndex + 1 < m_Runs.size() && character >= m_Runs[runIndex].End)
        {
            ++runIndex;
        }
        while (runIndex > 0 && character < m_Runs[runIndex].Start)
        {
            --runIndex;
        }
        return m_Runs[runIndex];
    };
    auto advance = [&](size_t character) {
        const Run& run = runOf(character);
        float extra = run.Bold ? run.Size * 0.04f : 0.0f;
        return font.Advance(m_Plain[character], run.Size) + extra;
    };

    // Lines: break at "\n", and when wrapping, before the word that would cross maxWidth (a word
    // longer than the line breaks where it must).
    bool wrap = style.Wrap && maxWidth > 0.0f;
    size_t lineStart = 0;
    float width = 0.0f;
    size_t lastSpace = SIZE_MAX;
    float widthAtSpace = 0.0f;
    for (size_t i = 0; i < m_Plain.size(); ++i)
    {
        char32_t c = m_Plain[i];
        if (c == U'\n')
        {
            m_LineStarts.push_back(static_cast<uint32_t>(lineStart));
            m_LineWidths.push_back(width);
            lineStart = i + 1;
            width = 0.0f;
            lastSpace = SIZE_MAX;
            continue;
        }
        float step = advance(i);
        if (wrap && width + step > maxWidth && i > lineStart && c != U' ')
        {
            if (lastSpace != SIZE_MAX && lastSpace > lineStart)
            {
                m_LineStarts.push_back(static_cast<uint32_t>(lineStart));
                m_LineWidths.push_back(widthAtSpace);
                lineStart = lastSpace + 1;
                width = 0.0f;
                for (size_t k = lineStart; k < i; ++k)
                {
                    width += advance(k);
                }
            }
            else
            {
                m_LineStarts.push_back(static_cast<uint32_t>(lineStart));
                m_LineWidths.push_back(width);
                lineStart = i;
                width = 0.0f;
            }
            lastSpace = SIZE_MAX;
        }
        if (c == U' ')
        {
            lastSpace = i;
            widthAtSpace = width;
        }
        width += step;
    }
    m_LineStarts.push_back(static_cast<uint32_t>(lineStart));
    m_LineWidths.push_back(width);

    float alignment = HorizontalFraction(style.Alignment);
    float blockWidth = 0.0f;
    for (float w : m_LineWidths)
    {
        blockWidth = std::max(blockWidth, w);
    }
    float top = 0.0f;
    for (size_t line = 0; line < m_LineStarts.size(); ++line)
    {
        size_t from = m_LineStarts[line];
        size_t to = line + 1 < m_LineStarts.size() ? m_LineStarts[line + 1] : m_Plain.size();
        float lineSize = style.Size;
        for (size_t i = from; i < to; ++i)
        {
            lineSize = std::max(lineSize, runOf(i).Size);
        }
        float baseline = top - font.Ascender(lineSize);
        float x = (blockWidth - m_LineWidths[line]) * alignment;
        for (size_t i = from; i < to; ++i)
        {
            m_CaretStops[i] = x;
            char32_t c = m_Plain[i];
            if (c == U'\n')
            {
                continue;
            }
            const Run& run = runOf(i);
            const Glyph& glyph = font.Find(c);
            float scale = run.Size / Font::BakeSize;
            if (glyph.Present)
            {
                glm::vec2 extent = glyph.Size * scale;
                float left = x + glyph.Bearing.x * scale;
                float glyphTop = baseline + glyph.Bearing.y * scale;
                glm::vec4 rect(left, glyphTop - extent.y, extent.x, extent.y);
                glm::vec4 uv(glyph.UvMin, glyph.UvMax - glyph.UvMin);
                m_Quads.push_back({rect, uv, run.Colour, run.OwnColour, static_cast<uint32_t>(i)});
                if (run.Bold)
                {
                    // No bold face yet: a second pass a little to the right thickens the strokes.
                    rect.x += run.Size * 0.04f;
                    m_Quads.push_back({rect, uv, run.Colour, run.OwnColour, static_cast<uint32_t>(i)});
                }
            }
            x += advance(i);
        }
        if (to == m_Plain.size() || line + 1 == m_LineStarts.size())
        {
            m_CaretStops[m_Plain.size()] = to == m_Plain.size() ? x : m_CaretStops[m_Plain.size()];
        }
        top -= font.LineHeight(lineSize);
    }
    m_LineHeight = font.LineHeight(style.Size);
    m_Size = glm::vec2(blockWidth, -top);
}

} // namespace Engine
