/*
 * Ties a collider's life and settings to the physics scene. Enabling adds it, disabling or
 * destroying it takes it out, and the setters record the new value and flag it for a later sync
 * instead of touching Bullet at once. A null m_Scene means the collider is not in the world, and
 * the setters then just store.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace Engine
{

Collider::Collider() = default;

Collider::~Collider()
{
    if (m_Scene)
    {
        m_Scene->RemoveCollider(*this);
    }
}

void Collider::OnEnable()
{
    PhysicsWorld::Get().Scene().AddCollider(*this);
}

void Collider::OnDisable()
{
    if (m_Scene)
    {
        m_Scene->RemoveCollider(*this);
    }
}

int Collider::Layer() const
{
    return Owner().Layer();
}

void Collider::SetTrigger(bool trigger)
{
    if (m_Trigger == trigger)
    {
        return;
    }
    m_Trigger = trigger;
    if (m_Scene)
    {
        m_Scene->MarkAttachmentDirty(*this);
    }
}

void Collider::SetCentre(const glm::vec3& centre)
{
    m_Centre = centre;
    // Only the pose changes; a dirty signature makes the next sync place it again.
    m_Signature = 0;
    if (m_Scene)
    {
        m_Scene->MarkDirty(*this);
    }
}

void Collider::MarkShapeDirty()
{
    // Set even outside a scene, so a change made while disabled is still known later.
    m_ShapeDirty = true;
    if (m_Scene)
    {
        m_Scene->MarkDirty(*this);
    }
}

Aabb Collider::Bounds() const
{
    // Without a scene or a built shape, the bounds shrink to a zero-sized box at the transformed
    // centre.
    if (!m_Scene || !m_Shape)
    {
        glm::vec3 p = GetTransform().TransformPoint(m_Centre);
        return {p, p};
    }
    btVector3 min;
    btVector3 max;
    m_Shape->getAabb(PhysicsScene::ColliderTransform(*this), min, max);
    return {PhysicsConvert::ToGlm(min), PhysicsConvert::ToGlm(max)};
}

} // namespace Engine
