#include "engine/render/SpriteRenderer.h"

#include "engine/math/Math.h"
#include "engine/render/DrawContext.h"
#include "engine/scene/Transform.h"

namespace Engine
{

SpriteRenderer::SpriteRenderer()
{
    SetCastShadows(false);
}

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
    glm::vec2 half = Size() * 0.5f * glm::vec2(scale.x, scale.y);
    const glm::quat rotation = transform.DrawRotation();
    glm::vec3 right = (m_Facing == Facing::Camera ? context.CameraRight() : rotation * -Math::Right) * half.x;
    glm::vec3 up = (m_Facing == Facing::Camera ? context.CameraUp() : rotation * Math::Up) * half.y;
    glm::vec3 centre = transform.DrawPosition();
    const glm::vec3 corners[4] = {centre - right - up, centre + right - up, centre + right + up, centre - right + up};
    glm::vec2 uvMin = m_Sprite ? m_Sprite->UvMin() : glm::vec2(0.0f);
    glm::vec2 uvMax = m_Sprite ? m_Sprite->UvMax() : glm::vec2(1.0f);
    const glm::vec2 uvs[4] = {{uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}, {uvMin.x, uvMin.y}};
    const Texture* texture = m_Sprite && m_Sprite->GetTexture() ? m_Sprite->GetTexture().get() : nullptr;
    context.BeginQuads(texture, SortingOrder(), centre);
    context.AddQuad(corners, uvs, m_Colour);
    context.EndQuads();
}

} // namespace Engine
