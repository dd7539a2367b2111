#pragma once
// A half-line in world space, as cameras cast them through screen points.

#include <glm/vec3.hpp>

namespace Engine
{

struct Ray
{
    glm::vec3 Origin{0.0f};
    // Unit length.
    glm::vec3 Direction{0.0f, 0.0f, 1.0f};

    glm::vec3 GetPoint(float distance) const { return Origin + Direction * distance; }
};

} // namespace Engine
