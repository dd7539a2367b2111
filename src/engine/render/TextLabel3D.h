#pragma once
// Text shown in the world (bot nicknames, chat bubble lines) in any script, shaped on the same path
// as the HUD's text. One font pixel is CharacterSize x 0.1 world units times the object's scale;
// Measure gives the block's size in font pixels as drawn.

#include "engine/render/Facing.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextAnchor.h"
#include "engine/text/TextLayout.h"

#include <glm/vec4.hpp>
#include <string>
#include <string_view>

namespace Engine
{

class Font;

class TextLabel3D : public Renderer
{
public:
    TextLabel3D();

    const std::string& Text() const { return m_Text; }
    // UTF-8; "\n" starts a new line.
    // Copied into the label's own text, whose room is reused.
    void SetText(std::string_view text) { m_Text.assign(text); }
    // Room for texts of up to characters bytes (a speech bubble's lines).
    void Reserve(size_t characters)
    {
        m_Text.reserve(characters);
        m_Layout.Reserve(characters);
    }
    int FontSize() const { return m_FontSize; }
    void SetFontSize(int size) { m_FontSize = size > 0 ? size : 1; }
    const glm::vec4& Colour() const { return m_Colour; }
    void SetColour(const glm::vec4& colour) { m_Colour = colour; }
    float CharacterSize() const { return m_CharacterSize; }
    void SetCharacterSize(float size) { m_CharacterSize = size; }
    TextAnchor Anchor() const { return m_Anchor; }
    void SetAnchor(TextAnchor anchor) { m_Anchor = anchor; }
    Engine::Facing GetFacing() const { return m_Facing; }
    void SetFacing(Engine::Facing facing) { m_Facing = facing; }
    // The single-face font of older code (the default font when none is set); the label itself
    // draws with the runtime's font chain.
    Font& GetFont() const;
    void SetFont(Font* font) { m_Font = font; }

    // Width and height of the text as drawn, in font pixels.
    glm::vec2 Measure() const;
    // Pen advance of one character at the label's font size, in font pixels (a character no font
    // has advances by its missing-glyph box).
    float GlyphAdvance(char32_t character) const;
    // The label's text laid out at its font size (laid out again only when text or size change).
    const TextLayout& Layout() const;
    // World units per font pixel: CharacterSize x 0.1 x the object's world x scale.
    float WorldUnitsPerPixel() const;

    void Draw(DrawContext& context) const override;

private:
    std::string m_Text;
    int m_FontSize = 32;
    glm::vec4 m_Colour{1.0f};
    float m_CharacterSize = 0.05f;
    TextAnchor m_Anchor = TextAnchor::MiddleCenter;
    Engine::Facing m_Facing = Engine::Facing::Camera;
    Font* m_Font = nullptr;
    mutable TextLayout m_Layout;
    mutable float m_RasterScale = 1.0f;
};

} // namespace Engine
