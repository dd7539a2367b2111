#include "engine/render/TextLabel3D.h"

#include "engine/math/Math.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Font.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace Engine
{

namespace
{

TextLayoutSettings SettingsFor(TextAnchor anchor)
{
    // The anchor's column also aligns the lines: left, centre, right.
    static constexpr TextAlign Columns[3] = {TextAlign::Start, TextAlign::Centre, TextAlign::End};
    TextLayoutSettings settings;
    settings.Align = Columns[static_cast<int>(anchor) % 3];
    return settings;
}

} // namespace

TextLabel3D::TextLabel3D()
{
    SetCastShadows(false);
}

Font& TextLabel3D::GetFont() const
{
    return m_Font ? *m_Font : Font::Default();
}

const TextLayout& TextLabel3D::Layout() const
{
    // White glyphs: the label's colour tints them when drawn, so a colour change costs nothing.
    m_Layout.Set(m_Text, TextStyle{static_cast<float>(m_FontSize), glm::vec4(1.0f), false}, SettingsFor(m_Anchor));
    return m_Layout;
}

glm::vec2 TextLabel3D::Measure() const
{
    return Layout().Size();
}

float TextLabel3D::GlyphAdvance(char32_t character) const
{
    char utf8[5] = {};
    uint32_t c = static_cast<uint32_t>(character);
    if (c < 0x80)
    {
        utf8[0] = static_cast<char>(c);
    }
    else if (c < 0x800)
    {
        utf8[0] = static_cast<char>(0xC0 | (c >> 6));
        utf8[1] = static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        utf8[0] = static_cast<char>(0xE0 | (c >> 12));
        utf8[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8[2] = static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        utf8[0] = static_cast<char>(0xF0 | (c >> 18));
        utf8[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        utf8[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8[3] = static_cast<char>(0x80 | (c & 0x3F));
    }
    TextLayout single(nullptr);
    single.Set(utf8, TextStyle{static_cast<float>(m_FontSize), glm::vec4(1.0f), false});
    return single.Lines().empty() ? 0.0f : single.Lines()[0].Width;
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
    const TextLayout& layout = Layout();
    if (layout.Glyphs().empty())
    {
        return;
    }
    const Transform& transform = GetTransform();
    glm::vec3 scale = transform.LossyScale();
    float unitsX = m_CharacterSize * 0.1f * scale.x;
    float unitsY = m_CharacterSize * 0.1f * scale.y;
    const glm::quat rotation = transform.DrawRotation();
    glm::vec3 right = m_Facing == Facing::Camera ? context.CameraRight() : rotation * -Math::Right;
    glm::vec3 up = m_Facing == Facing::Camera ? context.CameraUp() : rotation * Math::Up;
    glm::vec3 origin = transform.DrawPosition();

    // The anchor's point of the block sits at the origin: columns left, centre, right; rows
    // upper, middle, lower edge.
    int anchor = static_cast<int>(m_Anchor);
    glm::vec2 size = layout.Size();
    float shiftX = -static_cast<float>(anchor % 3) * 0.5f * size.x;
    float shiftY = static_cast<float>(anchor / 3) * 0.5f * size.y;
    auto at = [&](float x, float y) { return origin + right * ((x + shiftX) * unitsX) + up * ((shiftY - y) * unitsY); };

    const Texture* page = nullptr;
    for (const LaidOutGlyph& glyph : layout.Glyphs())
    {
        if (glyph.Atlas != page)
        {
            if (page)
            {
                context.EndQuads();
            }
            page = glyph.Atlas;
            context.BeginQuads(page, SortingOrder(), origin);
        }
        const glm::vec4& r = glyph.Rect;
        const glm::vec4& uv = glyph.UvRect;
        const glm::vec3 corners[4] = {at(r.x, r.y + r.w), at(r.x + r.z, r.y + r.w), at(r.x + r.z, r.y), at(r.x, r.y)};
        const glm::vec2 uvs[4] = {{uv.x, uv.y + uv.w}, {uv.x + uv.z, uv.y + uv.w}, {uv.x + uv.z, uv.y}, {uv.x, uv.y}};
        context.AddQuad(corners, uvs, glyph.Colour * m_Colour);
    }
    context.EndQuads();
}

} // namespace Engine
