/*
 * Turns a radius and the object's scale into a Bullet sphere; a changed radius marks the shape
 * dirty.
 */
#include "engine/physics/SphereCollider.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <algorithm>

namespace Engine
{

SphereCollider::SphereCollider(float radius, const glm::vec3& centre) : m_Radius(radius)
{
    SetCentre(centre);
}

void SphereCollider::SetRadius(float radius)
{
    m_Radius = radius;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const glm::vec3& scale) const
{
    // Spheres cannot stretch, so the largest axis decides: radius 0.5 at scale (1, 3, 2) gives
    // 1.5.
    float largest = std::max({scale.x, scale.y, scale.z});
    return std::make_unique<btSphereShape>(std::max(m_Radius * largest, 1.0e-4f));
}

} // namespace Engine
