#pragma once
// Implemented by components that want the motion an animator's clips carry: each frame with root
// motion, the animator hands its world-space delta to every receiver on its object (it never moves
// the object itself).

#include <glm/vec3.hpp>

namespace Engine
{

class IRootMotionReceiver
{
public:
    virtual ~IRootMotionReceiver() = default;
    virtual void OnRootMotion(const glm::vec3& delta) = 0;
};

} // namespace Engine
