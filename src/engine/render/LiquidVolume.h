#pragma once
// A body of liquid a camera can sink into (the lava): a box in its object's frame, and what a view
// from inside it looks like. A camera inside is drawn under the liquid: cleared to its colour, with
// dense fog of that colour swallowing the world within a few metres and a glow pulsing over it.

#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace Engine
{

class LiquidVolume final : public Component
{
public:
    LiquidVolume() = default;
    LiquidVolume(const glm::vec3& size, const glm::vec3& centre) : m_Size(size), m_Centre(centre) {}

    const glm::vec3& Size() const { return m_Size; }
    void SetSize(const glm::vec3& size) { m_Size = size; }
    const glm::vec3& Centre() const { return m_Centre; }
    void SetCentre(const glm::vec3& centre) { m_Centre = centre; }
    // The deep colour a view inside clears to and fogs with.
    const glm::vec3& Colour() const { return m_Colour; }
    void SetColour(const glm::vec3& colour) { m_Colour = colour; }
    // Per metre: at 1, a third of what is 1 m away still shows through.
    float FogDensity() const { return m_FogDensity; }
    void SetFogDensity(float density) { m_FogDensity = density; }
    // Laid over the view from inside, pulsing.
    const glm::vec3& Glow() const { return m_Glow; }
    void SetGlow(const glm::vec3& glow) { m_Glow = glow; }

    // Whether the world point is inside the box (as drawn).
    bool Contains(const glm::vec3& point) const;
    // The world height of the box's top face: the surface.
    float SurfaceHeight() const;
    // The first active, enabled liquid in the loaded scenes containing point, or nullptr.
    static LiquidVolume* Containing(const glm::vec3& point);

private:
    glm::vec3 m_Size{1.0f};
    glm::vec3 m_Centre{0.0f};
    glm::vec3 m_Colour{0.55f, 0.12f, 0.02f};
    float m_FogDensity = 1.1f;
    glm::vec3 m_Glow{1.0f, 0.45f, 0.08f};
};

} // namespace Engine
