/*
 * Stores the capsule's dimensions and turns them into a Bullet shape for a given world scale. The
 * setters only mark the shape dirty, and the direction is clamped to 0..2 because BuildShape uses
 * it to index the scale.
 */
#include "engine/physics/CapsuleCollider.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <algorithm>
#include <cmath>

namespace Engine
{

CapsuleCollider::CapsuleCollider(float radius, float height, const glm::vec3& centre, int direction)
    : m_Radius(radius), m_Height(height), m_Direction(std::clamp(direction, 0, 2))
{
    SetCentre(centre);
}

void CapsuleCollider::SetRadius(float radius)
{
    m_Radius = radius;
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height)
{
    m_Height = height;
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int direction)
{
    m_Direction = std::clamp(direction, 0, 2);
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const glm::vec3& scale) const
{
    // The radius scales with the larger of the two cross axes, the height with the capsule's axis.
    float axisScale = scale[m_Direction];
    // The modulo picks the other two axes: for direction 1 these are 2 and 0, so z and x.
    float crossScale = std::max(scale[(m_Direction + 1) % 3], scale[(m_Direction + 2) % 3]);
    float radius = std::max(m_Radius * crossScale, 1.0e-4f);
    float height = m_Height * axisScale;
    // Bullet wants the length between the cap centres: height 2 with radius 0.5 gives 1, while
    // height 0.8 gives 0, a sphere.
    float segment = std::max(height - 2.0f * radius, 0.0f);
    switch (m_Direction)
    {
    case 0:
        return std::make_unique<btCapsuleShapeX>(radius, segment);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(radius, segment);
    default:
        return std::make_unique<btCapsuleShape>(radius, segment);
    }
}

} // namespace Engine
