#pragma once
// A capsule: radius, total height including both caps, centre and axis (0 x, 1 y, 2 z). The
// characters' body shape; crouching resizes it at run time.

#include "engine/physics/Collider.h"

namespace Engine
{

class CapsuleCollider final : public Collider
{
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, const glm::vec3& centre = glm::vec3(0.0f), int direction = 1);

    float Radius() const { return m_Radius; }
    void SetRadius(float radius);
    float Height() const { return m_Height; }
    void SetHeight(float height);
    int Direction() const { return m_Direction; }
    void SetDirection(int direction);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;

private:
    float m_Radius = 0.5f;
    float m_Height = 2.0f;
    int m_Direction = 1;
};

} // namespace Engine
