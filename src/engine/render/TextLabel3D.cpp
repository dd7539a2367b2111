#include "engine/render/TextLabel3D.h"

#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Font.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <unicode/utf8.h>

namespace Engine
{

namespace
{

TextLayoutSettings SettingsFor(TextAnchor anchor, float rasterScale)
{
    // The anchor's column also aligns the lines: left, centre, right.
    static constexpr TextAlign Columns[3] = {TextAlign::Start, TextAlign::Centre, TextAlign::End};
    TextLayoutSettings settings;
    settings.Align = Columns[static_cast<int>(anchor) % 3];
    settings.RasterScale = rasterScale;
    return settings;
}

// Glyph pictures for a label seen at seen screen pixels per font pixel: a power of two from 1/4 to
// 4, kept while the view stays within a factor of 1.6 of it so a label at a steady distance is
// not rasterised again and again.
float RasterScaleFor(float seen, float current)
{
    if (!(seen > 0.0f) || (seen < current * 1.6f && seen > current / 1.6f))
    {
        return current;
    }
    return std::clamp(std::exp2(std::ceil(std::log2(seen))), 0.25f, 4.0f);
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
    m_Layout.Set(m_Text, TextStyle{static_cast<float>(m_FontSize), glm::vec4(1.0f), false}, SettingsFor(m_Anchor, m_RasterScale));
    return m_Layout;
}

glm::vec2 TextLabel3D::Measure() const
{
    return Layout().Size();
}

float TextLabel3D::GlyphAdvance(char32_t character) const
{
    char utf8[U8_MAX_LENGTH + 1] = {};
    int32_t length = 0;
    U8_APPEND_UNSAFE(utf8, length, static_cast<UChar32>(character));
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
    const Transform& transform = GetTransform();
    glm::vec3 scale = transform.LossyScale();
    float unitsX = m_CharacterSize * 0.1f * scale.x;
    float unitsY = m_CharacterSize * 0.1f * scale.y;
    glm::vec3 origin = transform.DrawPosition();

    // Rasterise near the size the label is seen at, so a name is sharp close up and far away.
    const Camera& camera = context.ViewCamera();
    float depth = glm::dot(origin - context.CameraPosition(), context.CameraForward());
    if (depth > 0.01f)
    {
        float screenPerWorld = camera.ScreenSize().y / (2.0f * depth * std::tan(glm::radians(camera.FieldOfView()) * 0.5f));
        m_RasterScale = RasterScaleFor(std::fabs(unitsY) * screenPerWorld, m_RasterScale);
    }
    const TextLayout& layout = Layout();
    if (layout.Glyphs().empty())
    {
        return;
    }
    const glm::quat rotation = transform.DrawRotation();
    glm::vec3 right = m_Facing == Facing::Camera ? context.CameraRight() : rotation * -Math::Right;
    glm::vec3 up = m_Facing == Facing::Camera ? context.CameraUp() : rotation * Math::Up;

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
