#include "controller/Camera/ThirdPerson.h"

#include "engine/math/Math.h"
#include "engine/scene/Transform.h"

#include <glm/geometric.hpp>

namespace Controller::Camera
{

glm::vec3 ThirdPerson::Move()
{
    const glm::vec3 anchor = GetAnchorPosition();
    const Engine::Transform& rig = Rig();
    const glm::vec3 desired =
        anchor + rig.Right() * m_LookOffset.x + rig.Up() * m_LookOffset.y + rig.Forward() * m_LookOffset.z;
    const glm::vec3 direction = Engine::Math::Normalize(desired - anchor);
    const float distance = glm::length(desired - anchor);
    // The probe starts one radius out so that it does not begin inside the character's own head.
    float hitDistance = 0.0f;
    glm::vec3 stop;
    if (CastProbe(anchor + direction * CollisionRadius(), direction, distance, hitDistance, stop))
    {
        return stop;
    }
    return desired;
}

} // namespace Controller::Camera
