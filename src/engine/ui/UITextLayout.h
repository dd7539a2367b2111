#pragma once
// A label's text laid out for a widget: the shaped text layout (any script, rich tags <b>,
// <color=#RRGGBB>, <size=N>) wrapped at a width and aligned, turned into quads relative to the
// block's top-left corner and caret stops per character. Built again only when the text, the style,
// the width or the raster scale changes, so a shown label costs no work per frame.

#include "engine/render/TextAnchor.h"
#include "engine/text/TextLayout.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace Engine
{

class Texture;

struct UITextStyle
{
    float Size = 32.0f;
    bool Bold = false;
    bool RichText = true;
    bool Wrap = true;
    TextAnchor Alignment = TextAnchor::UpperLeft;

    bool operator==(const UITextStyle&) const = default;
};

struct UIGlyphQuad
{
    // Relative to the block's top-left corner, y up (so glyphs sit at negative y).
    glm::vec4 Rect;
    glm::vec4 Uv;
    glm::vec4 Colour;
    const Texture* Atlas;
    // Coloured by a tag: keeps its colour (the label's alpha still applies); else the label's.
    bool OwnColour;
    // How far below the block's top its line ends.
    float LineBottom;
};

class UITextLayout
{
public:
    // Lays text out unless it is the same as last time; maxWidth <= 0 never wraps; rasterScale is
    // screen pixels per layout unit, so glyphs are rasterised at the size they are seen at.
    bool Update(const std::string& text, const UITextStyle& style, float maxWidth, float rasterScale = 1.0f);
    // Room for texts of up to characters bytes (TextLayout::Reserve).
    void Reserve(size_t characters);
    void Invalidate() { m_Valid = false; }

    const std::vector<UIGlyphQuad>& Quads() const { return m_Quads; }
    // Width of the widest line and height of all lines.
    const glm::vec2& Size() const { return m_Size; }
    // Where the quads' x runs from: 0 to the wrap width when wrapping (lines are aligned inside it
    // already), else the block's own left edge and width.
    float BoxLeft() const { return m_BoxLeft; }
    float BoxWidth() const { return m_BoxWidth; }
    float LineHeight() const { return m_LineHeight; }
    // Caret x (from the block's left) before each character (code point) of the text and after
    // the last: size of the text in characters + 1. Meant for single-line fields.
    const std::vector<float>& CaretStops() const { return m_CaretStops; }
    const TextLayout& Shaped() const { return m_Layout; }

    // How many times this layout was built (for checking the cache).
    int Builds() const { return m_Builds; }

private:
    void Convert(const UITextStyle& style);

    TextLayout m_Layout;
    float m_MaxWidth = -1.0f;
    bool m_Valid = false;

    std::vector<UIGlyphQuad> m_Quads;
    std::vector<float> m_CaretStops;
    glm::vec2 m_Size{0.0f};
    float m_BoxLeft = 0.0f;
    float m_BoxWidth = 0.0f;
    float m_LineHeight = 0.0f;
    int m_Builds = 0;
};

} // namespace Engine
