#include "engine/render/TextLabel3D.h"

#include "engine/math/Math.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Font.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace Engine
{

TextLabel3D::TextLabel3D()
{
    SetCastShadows(false);
}

Font& TextLabel3D::GetFont() const
{
    return m_Font ? *m_Font : Font::Default();
}

float TextLabel3D::GlyphAdvance(char32_t character) const
{
    return GetFont().Advance(character, static_cast<float>(m_FontSize));
}

float TextLabel3D::WorldUnitsPerPixel() const
{
    return m_CharacterSize * 0.1f * std::fabs(GetTransform().LossyScale().x);
}

void TextLabel3D::Draw(DrawContext& context) const
{
    if (m_Text.empty())
    {
        return;
    }
    Font& font = GetFont();
    const Transform& transform = GetTransform();
    float size = static_cast<float>(m_FontSize);
    glm::vec3 scale = transform.LossyScale();
    float unitsX = m_CharacterSize * 0.1f * scale.x;
    float unitsY = m_CharacterSize * 0.1f * scale.y;
    const glm::quat rotation = transform.DrawRotation();
    glm::vec3 right = m_Facing == Facing::Camera ? context.CameraRight() : rotation * -Math::Right;
    glm::vec3 up = m_Facing == Facing::Camera ? context.CameraUp() : rotation * Math::Up;
    glm::vec3 origin = transform.DrawPosition();

    int anchor = static_cast<int>(m_Anchor);
    float alignment = static_cast<float>(anchor % 3) * 0.5f;
    float height = font.Measure(m_Text, size).y;
    float top = font.Ascender(size);
    // Rows of the anchor table: upper, middle, lower edge of the block at the origin.
    float shiftY = -top + static_cast<float>(anchor / 3) * 0.5f * height;

    context.BeginQuads(font.Atlas().get(), SortingOrder(), origin);
    font.Layout(m_Text, size, alignment, [&](const Glyph& glyph, const glm::vec2& pen, float glyphScale) {
        float x0 = pen.x + glyph.Bearing.x * glyphScale;
        float x1 = x0 + glyph.Size.x * glyphScale;
        float y1 = pen.y + glyph.Bearing.y * glyphScale + shiftY;
        float y0 = y1 - glyph.Size.y * glyphScale;
        auto at = [&](float x, float y) { return origin + right * (x * unitsX) + up * (y * unitsY); };
        const glm::vec3 corners[4] = {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
        const glm::vec2 uvs[4] = {{glyph.UvMin.x, glyph.UvMax.y}, {glyph.UvMax.x, glyph.UvMax.y},
                                  {glyph.UvMax.x, glyph.UvMin.y}, {glyph.UvMin.x, glyph.UvMin.y}};
        context.AddQuad(corners, uvs, m_Colour);
    });
    context.EndQuads();
}

} // namespace Engine
