/*
 * Each helper creates a scene object, gives it its layer and position, attaches the collider and
 * returns a reference to the component it added last, so a test can go on setting it up and reach
 * the object through Owner() or GetTransform().
 */
#pragma once
// Small physics scenes built in code for the physics tests: boxes, spheres, capsule bodies.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Runtime.h"

namespace PhysicsTestScene
{

// The position is the box's centre: a floor of height 1 placed at y -0.5 has its top at y 0.
inline Engine::BoxCollider& Box(const char* name, const glm::vec3& position, const glm::vec3& size, int layer = 0)
{
    Engine::SceneObject& object = Engine::SceneObject::Create(name);
    object.SetLayer(layer);
    object.GetTransform().SetPosition(position);
    return object.AddComponent<Engine::BoxCollider>(size);
}

inline Engine::SphereCollider& Sphere(const char* name, const glm::vec3& position, float radius, int layer = 0)
{
    Engine::SceneObject& object = Engine::SceneObject::Create(name);
    object.SetLayer(layer);
    object.GetTransform().SetPosition(position);
    return object.AddComponent<Engine::SphereCollider>(radius);
}

// A character-like body: capsule of radius 0.5 and height 2 with its bottom at position.
inline Engine::RigidBody& CapsuleBody(const char* name, const glm::vec3& position, int layer = 0)
{
    Engine::SceneObject& object = Engine::SceneObject::Create(name);
    object.SetLayer(layer);
    object.GetTransform().SetPosition(position);
    // The centre is raised by half the height, 2.0 / 2 = 1.0, which puts the bottom at the
    // object's origin.
    object.AddComponent<Engine::CapsuleCollider>(0.5f, 2.0f, glm::vec3(0.0f, 1.0f, 0.0f));
    auto& body = object.AddComponent<Engine::RigidBody>();
    // Keeps the capsule upright when contacts push it.
    body.SetFreezeRotation(true);
    return body;
}

} // namespace PhysicsTestScene
