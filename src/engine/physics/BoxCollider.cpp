#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <algorithm>

namespace Engine
{

BoxCollider::BoxCollider(const glm::vec3& size, const glm::vec3& centre) : m_Size(size)
{
    SetCentre(centre);
}

void BoxCollider::SetSize(const glm::vec3& size)
{
    m_Size = size;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const glm::vec3& scale) const
{
    glm::vec3 half = glm::abs(m_Size * scale) * 0.5f;
    auto shape = std::make_unique<btBoxShape>(
        btVector3(std::max(half.x, 1.0e-4f), std::max(half.y, 1.0e-4f), std::max(half.z, 1.0e-4f)));
    // Thin boxes keep their size: the margin never exceeds a fifth of the smallest half extent.
    float smallest = std::min({half.x, half.y, half.z});
    shape->setMargin(std::clamp(smallest * 0.2f, 1.0e-4f, 0.04f));
    return shape;
}

} // namespace Engine
