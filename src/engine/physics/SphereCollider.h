#pragma once
// A sphere given by its centre and radius: pickups, trigger zones, ragdoll heads.

#include "engine/physics/Collider.h"

namespace Engine
{

class SphereCollider final : public Collider
{
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const glm::vec3& centre = glm::vec3(0.0f));

    float Radius() const { return m_Radius; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;

private:
    float m_Radius = 0.5f;
};

} // namespace Engine
