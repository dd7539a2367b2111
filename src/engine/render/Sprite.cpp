/*
 * Cuts texture coordinates out of a sprite's pixel rectangle by dividing it by the texture's size,
 * read at each call. A pixels-per-unit value that is not above zero becomes 100, so UnitSize can
 * divide by it.
 */
#include "engine/render/Sprite.h"

namespace Engine
{

Sprite::Sprite(std::shared_ptr<Texture> texture, float pixelsPerUnit)
    : m_Texture(std::move(texture)), m_Rect(0.0f), m_PixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f)
{
    if (m_Texture)
    {
        m_Rect = glm::vec4(0.0f, 0.0f, static_cast<float>(m_Texture->Width()), static_cast<float>(m_Texture->Height()));
    }
}

Sprite::Sprite(std::shared_ptr<Texture> texture, const glm::vec4& rect, float pixelsPerUnit)
    : m_Texture(std::move(texture)), m_Rect(rect), m_PixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f)
{
}

glm::vec2 Sprite::UvMin() const
{
    if (!m_Texture)
    {
        return glm::vec2(0.0f);
    }
    return glm::vec2(m_Rect.x / static_cast<float>(m_Texture->Width()), m_Rect.y / static_cast<float>(m_Texture->Height()));
}

// A 64 x 32 rectangle at (64, 0) in a 128 x 128 texture runs from (0.5, 0) to (1, 0.25).
glm::vec2 Sprite::UvMax() const
{
    if (!m_Texture)
    {
        return glm::vec2(1.0f);
    }
    return glm::vec2((m_Rect.x + m_Rect.z) / static_cast<float>(m_Texture->Width()),
                     (m_Rect.y + m_Rect.w) / static_cast<float>(m_Texture->Height()));
}

} // namespace Engine
