#pragma once
// Finds the component a collider "belongs to" (a character's health): on the rigid body's scene
// object when the collider moves with a body, else on the collider's root object, then its own.
// The controller layer's TryGetColliderHealth is TryGetColliderComponent<Health>.

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

namespace Kitbase
{

class ColliderExtensions
{
public:
    template <class T> static bool TryGetColliderComponent(const Engine::Collider& collider, T*& found)
    {
        if (const Engine::RigidBody* body = collider.AttachedRigidBody())
        {
            found = body->Owner().GetComponent<T>();
            return found != nullptr;
        }
        Engine::SceneObject& own = collider.Owner();
        found = own.GetTransform().Root().Owner().GetComponent<T>();
        if (!found)
        {
            found = own.GetComponent<T>();
        }
        return found != nullptr;
    }
};

} // namespace Kitbase
