#pragma once
// How a surface looks: colour, an optional texture, transparency, emission, and the animated lava
// look (dark crust over scrolling glowing cracks). Renderers share one material or own a copy.

#include "engine/render/Texture.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

namespace Engine
{

class Material
{
public:
    Material() = default;
    explicit Material(const glm::vec4& colour) : m_Colour(colour) {}

    static std::shared_ptr<Material> Create(const glm::vec4& colour) { return std::make_shared<Material>(colour); }
    // The lava surface: glowing, unaffected by shadows, animated with game time.
    static std::shared_ptr<Material> Lava();

    const glm::vec4& Colour() const { return m_Colour; }
    void SetColour(const glm::vec4& colour) { m_Colour = colour; }
    const std::shared_ptr<Texture>& MainTexture() const { return m_MainTexture; }
    void SetMainTexture(std::shared_ptr<Texture> texture) { m_MainTexture = std::move(texture); }
    // Texture coordinates are scaled, then offset.
    const glm::vec2& TextureScale() const { return m_TextureScale; }
    void SetTextureScale(const glm::vec2& scale) { m_TextureScale = scale; }
    const glm::vec2& TextureOffset() const { return m_TextureOffset; }
    void SetTextureOffset(const glm::vec2& offset) { m_TextureOffset = offset; }

    // Transparent surfaces blend by colour alpha, draw after opaque ones, far to near, and cast no shadow.
    bool Transparent() const { return m_Transparent; }
    void SetTransparent(bool transparent) { m_Transparent = transparent; }
    // Light the surface gives off regardless of lighting, added to the lit colour.
    const glm::vec3& Emission() const { return m_Emission; }
    void SetEmission(const glm::vec3& emission) { m_Emission = emission; }
    // Unlit surfaces show their colour as is (no light, no shadow; fog still applies).
    bool Unlit() const { return m_Unlit; }
    void SetUnlit(bool unlit) { m_Unlit = unlit; }

    bool IsLava() const { return m_Lava; }
    void SetLava(bool lava) { m_Lava = lava; }
    // World metres per noise cell of the lava pattern.
    float LavaScale() const { return m_LavaScale; }
    void SetLavaScale(float scale) { m_LavaScale = scale; }
    // Metres per second the pattern drifts.
    float LavaFlowSpeed() const { return m_LavaFlowSpeed; }
    void SetLavaFlowSpeed(float speed) { m_LavaFlowSpeed = speed; }
    const glm::vec3& LavaGlow() const { return m_LavaGlow; }
    void SetLavaGlow(const glm::vec3& glow) { m_LavaGlow = glow; }
    const glm::vec3& LavaCrust() const { return m_LavaCrust; }
    void SetLavaCrust(const glm::vec3& crust) { m_LavaCrust = crust; }

private:
    glm::vec4 m_Colour{1.0f};
    std::shared_ptr<Texture> m_MainTexture;
    glm::vec2 m_TextureScale{1.0f};
    glm::vec2 m_TextureOffset{0.0f};
    bool m_Transparent = false;
    glm::vec3 m_Emission{0.0f};
    bool m_Unlit = false;
    bool m_Lava = false;
    float m_LavaScale = 3.0f;
    float m_LavaFlowSpeed = 0.25f;
    glm::vec3 m_LavaGlow{1.0f, 0.45f, 0.05f};
    glm::vec3 m_LavaCrust{0.2f, 0.05f, 0.03f};
};

} // namespace Engine
