#pragma once
// The result of a ray cast routed through a character's network physics object.

#include <glm/vec3.hpp>

namespace Engine
{
class Collider;
class SceneObject;
} // namespace Engine

struct NetworkRaycastHit
{
    Engine::SceneObject* HitObject = nullptr;
    glm::vec3 Normal{0.0f};
    glm::vec3 Point{0.0f};
    float Distance = 0.0f;
    Engine::Collider* Collider = nullptr;
};
