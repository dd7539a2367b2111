#pragma once
// A network-side observer of a character's death; nothing in the local game provides one.

#include <glm/vec3.hpp>

namespace Engine
{
class SceneObject;
}

class INetworkHealthMonitor
{
public:
    virtual ~INetworkHealthMonitor() = default;
    virtual void Die(const glm::vec3& position, const glm::vec3& force, Engine::SceneObject* killer) = 0;
};
