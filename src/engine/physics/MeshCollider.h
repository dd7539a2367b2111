#pragma once
// A fixed triangle mesh (vertices in the object's local frame, three indices per triangle) for map
// geometry that boxes do not describe. Meant for static or kinematic objects. Queries hit front
// faces only: the side (v1 - v0) x (v2 - v0) points to (clockwise seen from that side).

#include "engine/physics/Collider.h"

#include <cstdint>
#include <vector>

class btTriangleIndexVertexArray;

namespace Engine
{

class MeshCollider final : public Collider
{
public:
    MeshCollider();
    MeshCollider(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
    ~MeshCollider() override;

    void SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
    const std::vector<glm::vec3>& Vertices() const { return m_Vertices; }
    const std::vector<uint32_t>& Indices() const { return m_Indices; }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;

private:
    std::vector<glm::vec3> m_Vertices;
    std::vector<uint32_t> m_Indices;
    // The scaled copy the Bullet mesh points into; rebuilt with the shape.
    mutable std::vector<float> m_ScaledVertices;
    mutable std::vector<int> m_TriangleIndices;
    mutable std::unique_ptr<btTriangleIndexVertexArray> m_MeshData;
    mutable std::vector<float> m_RetiredVertices;
    mutable std::vector<int> m_RetiredIndices;
    mutable std::unique_ptr<btTriangleIndexVertexArray> m_RetiredMeshData;
};

} // namespace Engine
