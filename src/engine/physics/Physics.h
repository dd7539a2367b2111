#pragma once
// Layer constants and class-wide shortcuts to the current runtime's physics world queries, for game
// code that asks "what is below me" without holding the world.

#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine
{

class Collider;

class Physics
{
public:
    static constexpr int LayerCount = 32;
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr uint32_t AllLayers = ~0u;
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << IgnoreRaycastLayer);
    // Longest cast the world runs; longer ones (float max included) are cut to this.
    static constexpr float MaxCastDistance = 1.0e6f;

    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                        uint32_t layerMask = DefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseDefault);
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                           RaycastHit& hit, uint32_t layerMask = DefaultRaycastLayers,
                           QueryTriggers triggers = QueryTriggers::UseDefault);
    static bool CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius, const glm::vec3& direction,
                            float maxDistance, RaycastHit& hit, uint32_t layerMask = DefaultRaycastLayers,
                            QueryTriggers triggers = QueryTriggers::UseDefault);
    static int OverlapSphere(const glm::vec3& centre, float radius, Collider** results, int capacity,
                             uint32_t layerMask = AllLayers, QueryTriggers triggers = QueryTriggers::UseDefault);
    static bool ComputePenetration(const Collider& a, const glm::vec3& positionA, const glm::quat& rotationA,
                                   const Collider& b, const glm::vec3& positionB, const glm::quat& rotationB,
                                   glm::vec3& direction, float& distance);
};

} // namespace Engine
