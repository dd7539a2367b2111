#pragma once
// Text shown in the world (bot nicknames, chat bubble lines): the text, font size, colour and
// character size. One font pixel is CharacterSize x 0.1 world units times the object's scale, so
// code that sums glyph advances gets the width the label is drawn at.

#include "engine/render/Facing.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextAnchor.h"

#include <glm/vec4.hpp>
#include <string>

namespace Engine
{

class Font;

class TextLabel3D : public Renderer
{
public:
    TextLabel3D();

    const std::string& Text() const { return m_Text; }
    // UTF-8; "\n" starts a new line.
    void SetText(std::string text) { m_Text = std::move(text); }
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
    // The font (the default font when none is set).
    Font& GetFont() const;
    void SetFont(Font* font) { m_Font = font; }

    // Pen advance of one character in this label's font at its font size, in font pixels; 0 for
    // a character the font cannot draw.
    float GlyphAdvance(char32_t character) const;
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
};

} // namespace Engine
