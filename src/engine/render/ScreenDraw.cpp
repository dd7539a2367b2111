#include "engine/render/ScreenDraw.h"

#include "engine/render/Font.h"
#include "engine/render/Sprite.h"

namespace Engine
{

ScreenDraw::ScreenDraw(std::vector<QuadVertex>& vertices, std::vector<QuadBatch>& batches)
    : m_Vertices(vertices), m_Batches(batches)
{
}

void ScreenDraw::Clear()
{
    m_Vertices.clear();
    m_Batches.clear();
    m_Clip = glm::ivec4(0);
}

void ScreenDraw::Quad(const Texture* texture, const glm::vec4& rect, const glm::vec4& uvRect, const glm::vec4& colour)
{
    if (!m_Recording)
    {
        return;
    }
    // Consecutive quads with the same picture share one draw.
    if (m_Batches.empty() || m_Batches.back().Picture != texture || m_Batches.back().Clip != m_Clip)
    {
        m_Batches.push_back({texture, static_cast<uint32_t>(m_Vertices.size()), 0, 0, 0.0f, m_Clip});
    }
    float x0 = rect.x;
    float y0 = rect.y;
    float x1 = rect.x + rect.z;
    float y1 = rect.y + rect.w;
    float u0 = uvRect.x;
    float v0 = uvRect.y;
    float u1 = uvRect.x + uvRect.z;
    float v1 = uvRect.y + uvRect.w;
    // Bottom of the rectangle shows the bottom of the picture (larger v).
    const QuadVertex corners[4] = {{{x0, y0, 0.0f}, {u0, v1}, colour},
                                   {{x1, y0, 0.0f}, {u1, v1}, colour},
                                   {{x1, y1, 0.0f}, {u1, v0}, colour},
                                   {{x0, y1, 0.0f}, {u0, v0}, colour}};
    static constexpr int Order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : Order)
    {
        m_Vertices.push_back(corners[i]);
    }
    m_Batches.back().Count += 6;
}

void ScreenDraw::DrawQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& colour,
                          const Texture* texture)
{
    if (!m_Recording)
    {
        return;
    }
    if (m_Batches.empty() || m_Batches.back().Picture != texture || m_Batches.back().Clip != m_Clip)
    {
        m_Batches.push_back({texture, static_cast<uint32_t>(m_Vertices.size()), 0, 0, 0.0f, m_Clip});
    }
    static constexpr int Order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : Order)
    {
        m_Vertices.push_back({glm::vec3(corners[i], 0.0f), uvs[i], colour});
    }
    m_Batches.back().Count += 6;
}

void ScreenDraw::DrawRect(const glm::vec4& rect, const glm::vec4& colour)
{
    Quad(nullptr, rect, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f), colour);
}

void ScreenDraw::DrawImage(const glm::vec4& rect, const Texture& texture, const glm::vec4& tint, const glm::vec4& uvRect)
{
    Quad(&texture, rect, uvRect, tint);
}

void ScreenDraw::DrawImage(const glm::vec4& rect, const Sprite& sprite, const glm::vec4& tint)
{
    if (!sprite.GetTexture())
    {
        DrawRect(rect, tint);
        return;
    }
    glm::vec2 uvMin = sprite.UvMin();
    glm::vec2 uvMax = sprite.UvMax();
    Quad(sprite.GetTexture().get(), rect, glm::vec4(uvMin, uvMax - uvMin), tint);
}

void ScreenDraw::DrawText(const glm::vec2& position, float size, const glm::vec4& colour, std::string_view text)
{
    if (!m_Recording || text.empty())
    {
        return;
    }
    Font& font = Font::Default();
    const Texture* atlas = font.Atlas().get();
    font.Layout(text, size, 0.0f, [&](const Glyph& glyph, const glm::vec2& pen, float scale) {
        glm::vec2 topLeft = position + pen + glm::vec2(glyph.Bearing.x, glyph.Bearing.y) * scale;
        glm::vec2 extent = glyph.Size * scale;
        Quad(atlas, glm::vec4(topLeft.x, topLeft.y - extent.y, extent.x, extent.y),
             glm::vec4(glyph.UvMin, glyph.UvMax - glyph.UvMin), colour);
    });
}

glm::vec2 ScreenDraw::MeasureText(float size, std::string_view text) const
{
    return Font::Default().Measure(text, size);
}

} // namespace Engine
