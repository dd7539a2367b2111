#pragma once
// Base of the shapes that take part in physics: solid or trigger, on the layer of its scene object,
// attached to the nearest rigid body at or above it (static when there is none).

#include "engine/physics/Aabb.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>

class btCollisionShape;
class btCollisionObject;

namespace Engine
{

class PhysicsScene;
class RigidBody;

class Collider : public Component
{
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return m_Trigger; }
    void SetTrigger(bool trigger);
    // The shape's centre in the scene object's local frame.
    const glm::vec3& Centre() const { return m_Centre; }
    void SetCentre(const glm::vec3& centre);
    int Layer() const;
    // The rigid body this collider moves with, or nullptr while static or not in the world.
    RigidBody* AttachedRigidBody() const { return m_Body; }
    // Whether the collider is in the physics world now (enabled on an active object).
    bool InWorld() const { return m_Scene != nullptr; }

    // World-space bounds of the shape as last synchronised with the world.
    Aabb Bounds() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A new Bullet shape for the current settings at this world scale.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const = 0;
    // Settings changed: the shape is rebuilt before the next step or query.
    void MarkShapeDirty();

private:
    friend class PhysicsScene;
    friend class PhysicsQueries;
    friend class CollisionEvents;

    std::unique_ptr<btCollisionShape> m_Shape;
    // The collider's own world object while static or a trigger; solid colliders of a body live in
    // its compound shape instead.
    std::unique_ptr<btCollisionObject> m_Object;
    PhysicsScene* m_Scene = nullptr;
    RigidBody* m_Body = nullptr;
    int m_ChildIndex = -1;
    size_t m_SceneIndex = 0;
    glm::vec3 m_Centre{0.0f};
    // Pose of the shape relative to the body's object (or the world when static).
    glm::vec3 m_OffsetPosition{0.0f};
    glm::quat m_OffsetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_BuiltScale{1.0f};
    uint64_t m_Signature = 0;
    int m_SyncedLayer = -1;
    bool m_Trigger = false;
    // On the scene's list for the next sync.
    bool m_Queued = false;
    bool m_ShapeDirty = true;
    bool m_AttachmentDirty = true;
};

} // namespace Engine
