#pragma once
// A picture cut from a texture: its pixel rectangle and how many pixels make one world unit.
// Stickers, bubble shapes and HUD icons are sprites.

#include "engine/render/Texture.h"

#include <glm/vec2.hpp>
#include <glm/common.hpp>
#include <glm/vec4.hpp>
#include <memory>

namespace Engine
{

class Sprite
{
public:
    // The whole texture.
    explicit Sprite(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f);
    // rect: x, y from the texture's top left, width, height in pixels.
    Sprite(std::shared_ptr<Texture> texture, const glm::vec4& rect, float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }
    const glm::vec4& Rect() const { return m_Rect; }
    float PixelsPerUnit() const { return m_PixelsPerUnit; }
    // Size in world units at its pixels per unit.
    glm::vec2 UnitSize() const { return glm::vec2(m_Rect.z, m_Rect.w) / m_PixelsPerUnit; }
    // Texture coordinates of the rectangle's top-left and bottom-right corners.
    glm::vec2 UvMin() const;
    glm::vec2 UvMax() const;
    // Nine-slice borders in the rectangle's pixels: left, bottom, right, top. The corners keep their
    // size when the picture is stretched; zero everywhere stretches it whole.
    const glm::vec4& Border() const { return m_Border; }
    void SetBorder(const glm::vec4& border) { m_Border = glm::max(border, glm::vec4(0.0f)); }

private:
    std::shared_ptr<Texture> m_Texture;
    glm::vec4 m_Rect;
    float m_PixelsPerUnit;
    glm::vec4 m_Border{0.0f};
};

} // namespace Engine
