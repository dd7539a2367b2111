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
constexpr float UnderLip = 0.15f;
// Lower than this the probe would find the step the character stands at, not the wall.
constexpr float MinProbeHeight = 0.6f;
} // namespace

bool WallProbe::FindWall(const glm::vec3& feet, const glm::vec3& toEnd, uint32_t layerMask, glm::vec3& into)
{
    const glm::vec3 flat = Engine::Math::Normalize(glm::vec3(toEnd.x, 0.0f, toEnd.z));
    if (flat == glm::vec3(0.0f))
    {
        return false;
    }
    // A full wall shows at chest height; a ledge that juts out over the block below it (a slab
    // with nothing under its lip) only just under its top.
    const float heights[] = {ChestHeight, toEnd.y - UnderLip};
    for (const float height : heights)
    {
        if (height < MinProbeHeight)
        {
            continue;
        }
        Engine::RaycastHit hit;
        const glm::vec3 origin = feet + Engine::Math::Up * height;
        if (Engine::Physics::Raycast(origin, flat, Reach, hit, layerMask, Engine::QueryTriggers::Ignore) &&
            std::abs(hit.Normal.y) <= MaxWallNormalUp)
        {
            into = -Engine::Math::Normalize(glm::vec3(hit.Normal.x, 0.0f, hit.Normal.z));
            if (into != glm::vec3(0.0f))
            {
                return true;
            }
        }
    }
    return false;
}

} // namespace Controller::AI
