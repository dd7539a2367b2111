#pragma once
// Draws a sprite (or a plain coloured rectangle) on a quad centred on its object, square to the
// camera or turned with the object, at a drawn size in world units; a sprite with borders is
// nine-sliced, its corners kept at their own size. Quads sort by sorting order, then far to near.

#include "engine/render/Facing.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>

namespace Engine
{

class SpriteRenderer : public Renderer
{
public:
    SpriteRenderer();

    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { m_Sprite = std::move(sprite); }
    const glm::vec4& Colour() const { return m_Colour; }
    void SetColour(const glm::vec4& colour) { m_Colour = colour; }
    // The drawn size: as set, else the sprite's own size in units, else 1 x 1.
    glm::vec2 Size() const;
    void SetSize(const glm::vec2& size) { m_Size = size; }
    Engine::Facing GetFacing() const { return m_Facing; }
    void SetFacing(Engine::Facing facing) { m_Facing = facing; }

    void Draw(DrawContext& context) const override;

private:
    std::shared_ptr<Sprite> m_Sprite;
    glm::vec4 m_Colour{1.0f};
    std::optional<glm::vec2> m_Size;
    Engine::Facing m_Facing = Engine::Facing::Camera;
};

} // namespace Engine
