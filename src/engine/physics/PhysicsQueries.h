#pragma once
// Ray, sphere and capsule casts, sphere overlaps and penetration tests over the physics scene: the
// broadphase finds candidates, exact per-collider tests decide. Internal to the physics code.

#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace Engine
{

class PhysicsQueries
{
public:
    explicit PhysicsQueries(PhysicsScene& scene);

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                 uint32_t layerMask, bool hitTriggers);
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                    RaycastHit& hit, uint32_t layerMask, bool hitTriggers);
    bool CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius, const glm::vec3& direction,
                     float maxDistance, RaycastHit& hit, uint32_t layerMask, bool hitTriggers);
    int OverlapSphere(const glm::vec3& centre, float radius, Collider** results, int capacity, uint32_t layerMask,
                      bool hitTriggers);
    bool ComputePenetration(const Collider& a, const glm::vec3& positionA, const glm::quat& rotationA,
                            const Collider& b, const glm::vec3& positionB, const glm::quat& rotationB,
                            glm::vec3& direction, float& distance);

private:
    class RayCandidates;
    class SweepResult;

    // Whether a query with these settings looks at the collider at all.
    static bool Accepts(const Collider& collider, uint32_t layerMask, bool hitTriggers)
    {
        return collider.InWorld() && collider.m_Shape && ((layerMask >> collider.Owner().Layer()) & 1u) &&
               (hitTriggers || !collider.IsTrigger());
    }
    bool Sweep(const btConvexShape& shape, const btQuaternion& rotation, const glm::vec3& origin,
               const glm::vec3& direction, float maxDistance, RaycastHit& hit, uint32_t layerMask, bool hitTriggers);

    PhysicsScene& m_Scene;
    btAlignedObjectArray<const btDbvtNode*> m_Stack;
    std::vector<Collider*> m_Found;
    // Sweep candidates with the distance at which the swept bounds reach them, nearest first.
    struct Candidate
    {
        float Enter;
        float Leave;
        Collider* Target;
        btCollisionObject* Object;
    };
    std::vector<Candidate> m_Candidates;
};

} // namespace Engine
