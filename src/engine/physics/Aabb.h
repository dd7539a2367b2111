#pragma once
// An axis-aligned box in world space: what a collider's bounds and the broadphase work with.

#include <glm/vec3.hpp>

namespace Engine
{

struct Aabb
{
    glm::vec3 Min{0.0f};
    glm::vec3 Max{0.0f};

    glm::vec3 Centre() const { return (Min + Max) * 0.5f; }
    glm::vec3 Size() const { return Max - Min; }
    bool Contains(const glm::vec3& p) const
    {
        return p.x >= Min.x && p.y >= Min.y && p.z >= Min.z && p.x <= Max.x && p.y <= Max.y && p.z <= Max.z;
    }
};

} // namespace Engine
