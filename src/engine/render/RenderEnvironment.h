#pragma once
// The scene-wide look: ambient light, fog and the sky gradient behind everything.

#include <glm/vec3.hpp>

namespace Engine
{

enum class FogMode
{
    Off,
    Linear,
    Exponential,
};

struct RenderEnvironment
{
    // Ambient light comes from the sky above and the ground below, blended by the surface normal.
    glm::vec3 AmbientSky{0.45f, 0.5f, 0.6f};
    glm::vec3 AmbientGround{0.25f, 0.2f, 0.18f};
    FogMode Fog = FogMode::Off;
    glm::vec3 FogColour{0.7f, 0.75f, 0.8f};
    float FogStart = 30.0f;
    float FogEnd = 200.0f;
    float FogDensity = 0.01f;
    // Drawn by cameras that clear to the sky.
    glm::vec3 SkyTop{0.22f, 0.42f, 0.78f};
    glm::vec3 SkyHorizon{0.78f, 0.85f, 0.92f};
    glm::vec3 SkyBottom{0.35f, 0.3f, 0.28f};
};

} // namespace Engine
