/*
 * Builds a sprite's quads in world space and hands them to the draw context. Draw takes the size,
 * the two axes and the texture coordinates, lays out four column and four row edges, then emits
 * either one cell or a 3 x 3 grid from the same edge arrays. Without a sprite or texture it still
 * draws, passing a null texture and the plain colour.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/math/Math.h"
#include "engine/render/DrawContext.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace Engine
{

SpriteRenderer::SpriteRenderer()
{
    SetCastShadows(false);
}

// A set size stays in force when the sprite is swapped; the sprite's own size counts only while
// none was set.
glm::vec2 SpriteRenderer::Size() const
{
    if (m_Size)
    {
        return *m_Size;
    }
    return m_Sprite ? m_Sprite->UnitSize() : glm::vec2(1.0f);
}

void SpriteRenderer::Draw(DrawContext& context) const
{
    const Transform& transform = GetTransform();
    glm::vec3 scale = transform.LossyScale();
    // The object's scale applies to a set size as well as to the sprite's own.
    glm::vec2 size = Size() * glm::vec2(scale.x, scale.y);
    const glm::quat rotation = transform.DrawRotation();
    glm::vec3 right = m_Facing == Facing::Camera ? context.CameraRight() : rotation * -Math::Right;
    glm::vec3 up = m_Facing == Facing::Camera ? context.CameraUp() : rotation * Math::Up;
    glm::vec3 centre = transform.DrawPosition();
    glm::vec2 uvMin = m_Sprite ? m_Sprite->UvMin() : glm::vec2(0.0f);
    glm::vec2 uvMax = m_Sprite ? m_Sprite->UvMax() : glm::vec2(1.0f);
    const Texture* texture = m_Sprite && m_Sprite->GetTexture() ? m_Sprite->GetTexture().get() : nullptr;

    // Column and row edges from the bottom-left corner: a sliced sprite keeps its borders at their
    // own size (pixels / pixels per unit), squeezed only when the drawn size is smaller than both.
    float xs[4] = {0.0f, 0.0f, size.x, size.x};
    float ys[4] = {0.0f, 0.0f, size.y, size.y};
    float us[4] = {uvMin.x, uvMin.x, uvMax.x, uvMax.x};
    // Rows are counted from the bottom while texture rows start at the top, so v runs from its
    // largest value down.
    float vs[4] = {uvMax.y, uvMax.y, uvMin.y, uvMin.y};
    int cells = 1;
    // Slicing needs the texture's size to turn border pixels into coordinates, so a sprite without
    // a texture stays one cell.
    if (texture && m_Sprite->Border() != glm::vec4(0.0f))
    {
        const glm::vec4 border = m_Sprite->Border();
        const glm::vec4 units = border / m_Sprite->PixelsPerUnit() * glm::vec4(scale.x, scale.y, scale.x, scale.y);
        // Borders of 0.3 and 0.3 on a width of 0.4 give 0.4 / 0.6, about 0.67: each shrinks to 0.2
        // and the middle column has no width left.
        const float squeezeX = units.x + units.z > std::fabs(size.x) ? std::fabs(size.x) / (units.x + units.z) : 1.0f;
        const float squeezeY = units.y + units.w > std::fabs(size.y) ? std::fabs(size.y) / (units.y + units.w) : 1.0f;
        xs[1] = units.x * squeezeX;
        xs[2] = size.x - units.z * squeezeX;
        ys[1] = units.y * squeezeY;
        ys[2] = size.y - units.w * squeezeY;
        const glm::vec2 texels(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
        // Texture coordinates take the unsqueezed border, so a squeezed corner still shows its
        // whole picture, only smaller.
        us[1] = uvMin.x + border.x / texels.x;
        us[2] = uvMax.x - border.z / texels.x;
        vs[1] = uvMax.y - border.y / texels.y;
        vs[2] = uvMin.y + border.w / texels.y;
        cells = 3;
    }
    const glm::vec3 origin = centre - right * (size.x * 0.5f) - up * (size.y * 0.5f);
    auto at = [&](float x, float y) { return origin + right * x + up * y; };
    // All cells share one batch under the object's centre, so a sliced sprite is sorted as one
    // thing and not cell by cell.
    context.BeginQuads(texture, SortingOrder(), centre);
    for (int row = 0; row < cells; ++row)
    {
        // One cell: edges row..row+1 (or 0..3 whole).
        const int y0 = cells == 1 ? 0 : row;
        const int y1 = cells == 1 ? 3 : row + 1;
        for (int column = 0; column < cells; ++column)
        {
            const int x0 = cells == 1 ? 0 : column;
            const int x1 = cells == 1 ? 3 : column + 1;
            // Corners run bottom left, bottom right, top right, top left; the coordinates below
            // must keep the same order.
            const glm::vec3 corners[4] = {at(xs[x0], ys[y0]), at(xs[x1], ys[y0]), at(xs[x1], ys[y1]), at(xs[x0], ys[y1])};
            const glm::vec2 uvs[4] = {{us[x0], vs[y0]}, {us[x1], vs[y0]}, {us[x1], vs[y1]}, {us[x0], vs[y1]}};
            context.AddQuad(corners, uvs, m_Colour);
        }
    }
    context.EndQuads();
}

} // namespace Engine
