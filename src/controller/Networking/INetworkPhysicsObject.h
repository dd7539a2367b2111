#pragma once
// Physics queries a character makes through its network layer.

#include "controller/Networking/NetworkRaycastHit.h"

#include <cstdint>

class INetworkPhysicsObject
{
public:
    virtual ~INetworkPhysicsObject() = default;

    virtual bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float length, NetworkRaycastHit& hit,
                         uint32_t layerMask) = 0;
    // Writes the colliders touching the sphere into results (at most capacity); returns the count.
    virtual int OverlapSphere(const glm::vec3& origin, float radius, Engine::Collider** results, int capacity,
                              uint32_t layerMask) = 0;
};
