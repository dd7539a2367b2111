/*
 * Turns HUD calls into coloured, textured triangles in vertex and batch vectors owned by the
 * caller. Rectangles, pictures and glyphs all pass through Quad to DrawQuad, the one place that
 * appends, so call order is draw order. Text is first laid out through a cache, then emitted glyph
 * by glyph. With recording off nothing is appended, though measuring still works.
 */
#include "engine/render/ScreenDraw.h"

#include "engine/render/Sprite.h"
#include "engine/text/TextLayout.h"

#include <algorithm>

namespace Engine
{

ScreenDraw::ScreenDraw(std::vector<QuadVertex>& vertices, std::vector<QuadBatch>& batches)
    : m_Vertices(vertices), m_Batches(batches)
{
}

// The clip is reset as well, so one left set does not carry over into the next frame.
void ScreenDraw::Clear()
{
    m_Vertices.clear();
    m_Batches.clear();
    m_Clip = glm::ivec4(0);
}

void ScreenDraw::Quad(const Texture* texture, const glm::vec4& rect, const glm::vec4& uvRect, const glm::vec4& colour)
{
    float x0 = rect.x;
    float y0 = rect.y;
    float x1 = rect.x + rect.z;
    float y1 = rect.y + rect.w;
    float u0 = uvRect.x;
    float v0 = uvRect.y;
    float u1 = uvRect.x + uvRect.z;
    float v1 = uvRect.y + uvRect.w;
    // Bottom of the rectangle shows the bottom of the picture (larger v).
    const glm::vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const glm::vec2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    DrawQuad(corners, uvs, colour, texture);
}

void ScreenDraw::DrawQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const glm::vec4& colour,
                          const Texture* texture)
{
    if (!m_Recording)
    {
        return;
    }
    // Consecutive quads with the same picture share one draw.
    if (m_Batches.empty() || m_Batches.back().Picture != texture || m_Batches.back().Clip != m_Clip)
    {
        // First marks where the batch's vertices begin, and Count grows with each quad. A change
        // of texture or clip must open a new batch, since a batch carries just one of each.
        m_Batches.push_back({texture, static_cast<uint32_t>(m_Vertices.size()), 0, 0, 0.0f, m_Clip});
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2, both wound the same way as the
    // corners.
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
    // A sprite without a texture still shows, as a plain rectangle in the tint colour.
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
    // White glyphs tinted by the colour, so a fading colour does not lay the text out again.
    const TextLayout& layout = m_TextCache.Get(text, TextStyle{size, glm::vec4(1.0f), false});
    // DrawTextLayout wants the block's top, so the origin moves up by the first baseline to put
    // that baseline at position.
    DrawTextLayout(layout, position + glm::vec2(0.0f, layout.FirstBaseline()), colour);
}

// This clip cuts the glyph quads themselves and leaves m_Clip alone, so clipped text does not
// split batches.
void ScreenDraw::DrawTextLayout(const TextLayout& layout, glm::vec2 origin, const glm::vec4& tint, const glm::vec4& clip)
{
    if (!m_Recording)
    {
        return;
    }
    bool clipped = clip.z > 0.0f;
    // With the origin at y 100, a glyph 4 below the top and 10 high covers y 86 to 96.
    for (const LaidOutGlyph& glyph : layout.Glyphs())
    {
        // Layout y runs down from the block's top; the screen's runs up.
        glm::vec4 rect(origin.x + glyph.Rect.x, origin.y - glyph.Rect.y - glyph.Rect.w, glyph.Rect.z, glyph.Rect.w);
        glm::vec4 uv = glyph.UvRect;
        if (clipped)
        {
            float x0 = std::max(rect.x, clip.x);
            float y0 = std::max(rect.y, clip.y);
            float x1 = std::min(rect.x + rect.z, clip.x + clip.z);
            float y1 = std::min(rect.y + rect.w, clip.y + clip.w);
            // Also skips glyphs of zero width or height, which keeps the divisions below from
            // dividing by zero.
            if (x0 >= x1 || y0 >= y1)
            {
                continue;
            }
            // Cut the picture by the same fractions as the rectangle (v grows downwards).
            float u0 = uv.x + (x0 - rect.x) / rect.z * uv.z;
            // A glyph at x 10, 20 wide, clipped from x 15 loses 5 / 20 of its width, so u0 moves
            // in by a quarter.
            float u1 = uv.x + (x1 - rect.x) / rect.z * uv.z;
            float v0 = uv.y + (rect.y + rect.w - y1) / rect.w * uv.w;
            float v1 = uv.y + (rect.y + rect.w - y0) / rect.w * uv.w;
            rect = glm::vec4(x0, y0, x1 - x0, y1 - y0);
            uv = glm::vec4(u0, v0, u1 - u0, v1 - v0);
        }
        Quad(glyph.Atlas, rect, uv, glyph.Colour * tint);
    }
}

// Uses the same style as DrawText, so both ask the cache for the same layout.
glm::vec2 ScreenDraw::MeasureText(float size, std::string_view text) const
{
    return m_TextCache.Get(text, TextStyle{size, glm::vec4(1.0f), false}).Size();
}

} // namespace Engine
