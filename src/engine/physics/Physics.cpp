/*
 * Passes static physics queries on to the world that PhysicsWorld::Get returns, and lets a hit
 * tell which object and body it belongs to.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace Engine
{

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                      uint32_t layerMask, QueryTriggers triggers)
{
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, hit, layerMask, triggers);
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                         RaycastHit& hit, uint32_t layerMask, QueryTriggers triggers)
{
    return PhysicsWorld::Get().SphereCast(origin, radius, direction, maxDistance, hit, layerMask, triggers);
}

bool Physics::CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius, const glm::vec3& direction,
                          float maxDistance, RaycastHit& hit, uint32_t layerMask, QueryTriggers triggers)
{
    return PhysicsWorld::Get().CapsuleCast(point1, point2, radius, direction, maxDistance, hit, layerMask, triggers);
}

// Only a bare pointer is passed on, so capacity must not exceed the number of slots that results
// really has.
int Physics::OverlapSphere(const glm::vec3& centre, float radius, Collider** results, int capacity,
                           uint32_t layerMask, QueryTriggers triggers)
{
    return PhysicsWorld::Get().OverlapSphere(centre, radius, results, capacity, layerMask, triggers);
}

// The poses come from the caller and not from the colliders, so a pair can be tried at places
// where it does not stand now. The answer comes back through direction and distance.
bool Physics::ComputePenetration(const Collider& a, const glm::vec3& positionA, const glm::quat& rotationA,
                                 const Collider& b, const glm::vec3& positionB, const glm::quat& rotationB,
                                 glm::vec3& direction, float& distance)
{
    return PhysicsWorld::Get().ComputePenetration(a, positionA, rotationA, b, positionB, rotationB, direction,
                                                  distance);
}

// Null when the hit holds no collider. This is the collider's own object, which need not be the
// one its rigid body sits on.
SceneObject* RaycastHit::Object() const
{
    return HitCollider ? &HitCollider->Owner() : nullptr;
}

// An empty hit gives null here as well, so callers must test the result before using it.
RigidBody* RaycastHit::Body() const
{
    return HitCollider ? HitCollider->AttachedRigidBody() : nullptr;
}

} // namespace Engine
