#pragma once
// The closest hit of a ray, sphere or capsule cast: where, the surface normal, how far along the
// cast, and which collider (its scene object is the collider's owner).

#include <glm/vec3.hpp>

namespace Engine
{

class Collider;
class RigidBody;
class SceneObject;

struct RaycastHit
{
    glm::vec3 Point{0.0f};
    glm::vec3 Normal{0.0f};
    float Distance = 0.0f;
    Collider* HitCollider = nullptr;

    SceneObject* Object() const;
    RigidBody* Body() const;
};

} // namespace Engine
