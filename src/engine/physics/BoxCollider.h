#pragma once
// A box given by its centre and full size in the scene object's local frame: level blocks, walls.

#include "engine/physics/Collider.h"

namespace Engine
{

class BoxCollider final : public Collider
{
public:
    BoxCollider() = default;
    explicit BoxCollider(const glm::vec3& size, const glm::vec3& centre = glm::vec3(0.0f));

    const glm::vec3& Size() const { return m_Size; }
    void SetSize(const glm::vec3& size);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;

private:
    glm::vec3 m_Size{1.0f};
};

} // namespace Engine
