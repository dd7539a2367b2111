/*
 * Forwards ray casts and sphere overlaps to the engine's physics, translating a ray hit into the
 * network layer's own hit type.
 */
#include "controller/Networking/NetworkPhysicsObject.h"

#include "engine/physics/Physics.h"

bool NetworkPhysicsObject::Raycast(const glm::vec3& origin, const glm::vec3& direction, float length,
                                   NetworkRaycastHit& hit, uint32_t layerMask)
{
    Engine::RaycastHit found;
    if (!Engine::Physics::Raycast(origin, direction, length, found, layerMask))
    {
        // A miss resets the caller's struct, so one reused from an earlier cast keeps no old
        // object, point or distance.
        hit = NetworkRaycastHit{};
        return false;
    }
    hit.HitObject = found.Object();
    hit.Normal = found.Normal;
    hit.Point = found.Point;
    hit.Distance = found.Distance;
    hit.Collider = found.HitCollider;
    return true;
}

int NetworkPhysicsObject::OverlapSphere(const glm::vec3& origin, float radius, Engine::Collider** results,
                                        int capacity, uint32_t layerMask)
{
    return Engine::Physics::OverlapSphere(origin, radius, results, capacity, layerMask);
}
