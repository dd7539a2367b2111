#pragma once
// The sun: a light shining along its object's forward axis, with colour, intensity and an optional
// shadow map. The render system uses the first active one it finds.

#include "engine/scene/Component.h"

#include <glm/vec3.hpp>

namespace Engine
{

class DirectionalLight : public Component
{
public:
    const glm::vec3& Colour() const { return m_Colour; }
    void SetColour(const glm::vec3& colour) { m_Colour = colour; }
    float Intensity() const { return m_Intensity; }
    void SetIntensity(float intensity) { m_Intensity = intensity; }
    bool Shadows() const { return m_Shadows; }
    void SetShadows(bool shadows) { m_Shadows = shadows; }
    // 0: shadows invisible, 1: shadowed areas get ambient light only.
    float ShadowStrength() const { return m_ShadowStrength; }
    void SetShadowStrength(float strength) { m_ShadowStrength = strength; }
    // Metres from the camera the shadow map covers.
    float ShadowDistance() const { return m_ShadowDistance; }
    void SetShadowDistance(float distance) { m_ShadowDistance = distance; }

private:
    glm::vec3 m_Colour{1.0f, 0.96f, 0.88f};
    float m_Intensity = 1.0f;
    bool m_Shadows = true;
    float m_ShadowStrength = 0.8f;
    float m_ShadowDistance = 40.0f;
};

} // namespace Engine
