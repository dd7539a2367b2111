#include "controller/AI/WallProbe.h"

#include "engine/math/Math.h"
#include "engine/physics/Physics.h"

#include <cmath>

namespace Controller::AI
{

namespace
{
constexpr float ChestHeight = 1.2f;
constexpr float Reach = 2.5f;
// Faces steeper than this (the normal's up part below it) count as a wall.
constexpr float MaxWallNormalUp = 0.3f;
} // namespace

bool WallProbe::FindWall(const glm::vec3& feet, const glm::vec3& direction, uint32_t layerMask, glm::vec3& into)
{
    const glm::vec3 flat = Engine::Math::Normalize(glm::vec3(direction.x, 0.0f, direction.z));
    if (flat == glm::vec3(0.0f))
    {
        return false;
    }
    Engine::RaycastHit hit;
    const glm::vec3 origin = feet + Engine::Math::Up * ChestHeight;
    if (!Engine::Physics::Raycast(origin, flat, Reach, hit, layerMask, Engine::QueryTriggers::Ignore) ||
        std::abs(hit.Normal.y) > MaxWallNormalUp)
    {
        return false;
    }
    into = -Engine::Math::Normalize(glm::vec3(hit.Normal.x, 0.0f, hit.Normal.z));
    return into != glm::vec3(0.0f);
}

} // namespace Controller::AI
