#pragma once
// Routes a character's physics queries straight to the physics world: the local network layer.

#include "controller/Networking/INetworkPhysicsObject.h"
#include "engine/scene/Component.h"

class NetworkPhysicsObject : public Engine::Component, public INetworkPhysicsObject
{
public:
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float length, NetworkRaycastHit& hit,
                 uint32_t layerMask) override;
    int OverlapSphere(const glm::vec3& origin, float radius, Engine::Collider** results, int capacity,
                      uint32_t layerMask) override;
};
