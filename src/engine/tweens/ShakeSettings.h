#pragma once
// How a local-rotation shake moves: length, strength per axis in degrees, how many swings, how much
// they wander, whether they die down, and where the rotation ends.

#include <glm/vec3.hpp>

namespace Engine
{

struct ShakeSettings
{
    float Duration = 0.5f;
    glm::vec3 Strength{75.0f};
    int Vibrato = 10;         // swings over the whole shake (1 to 31)
    float Randomness = 25.0f; // degrees of wander from a plain back-and-forth (0 to 90)
    bool FadeOut = true;
    bool EndAtIdentity = false; // else it ends at the rotation it started from
    bool ZOnly = false;         // writes (0, 0, z): for flat UI elements
};

} // namespace Engine
