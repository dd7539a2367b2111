#pragma once
// A label's text laid out once into positioned glyph quads (rich tags <b>, <color=#RRGGBB[AA]>,
// <size=N> read when asked), wrapped at a width and aligned; it is built again only when the text,
// the size, the width or the style changes, so a shown label costs no work per frame.

#include "engine/render/TextAnchor.h"

#include <cstdint>
#include <string>
#include <vector>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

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
    // Colour multiplied by the label's colour when drawn: tagged runs keep their own.
    bool OwnColour;
    // Index of the character (in code points of the plain text) the quad draws.
    uint32_t Character;
};

class UITextLayout
{
public:
    // Lays text out unless it is the same as last time; maxWidth <= 0 never wraps. True when built.
    bool Update(const std::string& text, const UITextStyle& style, float maxWidth);
    // Forgets the cache, so the next Update builds.
    void Invalidate() { m_Valid = false; }

    const std::vector<UIGlyphQuad>& Quads() const { return m_Quads; }
    const Texture* Atlas() const { return m_Atlas; }
    // Width of the widest line and height of all lines.
    const glm::vec2& Size() const { return m_Size; }
    float LineHeight() const { return m_LineHeight; }
    // The text without its tags, as laid out.
    const std::u32string& Plain() const { return m_Plain; }
    // Pen x (from the block's left) before each plain character of the first line and after the
    // last: where a caret stands. Size of plain text + 1.
    const std::vector<float>& CaretStops() const { return m_CaretStops; }

    // How many times this layout was built (for checking the cache).
    int Builds() const { return m_Builds; }

private:
    struct Run
    {
        uint32_t Start;
        uint32_t End;
        float Size;
        glm::vec4 Colour;
        bool OwnColour;
        bool Bold;
    };

    void ParseRuns(const std::string& text, const UITextStyle& style);
    void Build(const UITextStyle& style, float maxWidth);

    std::string m_Text;
    UITextStyle m_Style;
    float m_MaxWidth = -1.0f;
    bool m_Valid = false;

    std::u32string m_Plain;
    std::vector<Run> m_Runs;
    std::vector<UIGlyphQuad> m_Quads;
    std::vector<float> m_CaretStops;
    std::vector<uint32_t> m_LineStarts;
    std::vector<float> m_LineWidths;
    const Texture* m_Atlas = nullptr;
    glm::vec2 m_Size{0.0f};
    float m_LineHeight = 0.0f;
    int m_Builds = 0;
};

} // namespace Engine
