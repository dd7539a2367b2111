/*
 * Holds a triangle mesh and builds a Bullet shape from a scaled copy of it. Bullet keeps pointers
 * into that copy, so the arrays live in the collider, and the set before the current one is kept
 * as well.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

namespace Engine
{

MeshCollider::MeshCollider() = default;

MeshCollider::MeshCollider(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices)
    : m_Vertices(std::move(vertices)), m_Indices(std::move(indices))
{
}

MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices)
{
    m_Vertices = std::move(vertices);
    m_Indices = std::move(indices);
    // The live shape reads the scaled copy, so the new mesh takes effect only at the next
    // BuildShape.
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const glm::vec3& scale) const
{
    // Leftover indices are dropped: 7 indices make 2 triangles and use 6.
    size_t triangles = m_Indices.size() / 3;
    if (triangles == 0 || m_Vertices.empty())
    {
        return std::make_unique<btEmptyShape>();
    }
    // The old shape still points into these arrays until the world drops it; keep them alive.
    m_RetiredMeshData = std::move(m_MeshData);
    // Swapping keeps each buffer at its address, so the pointers in the retired mesh data stay
    // valid. Only one older set is kept: the buffers retired last time are refilled below, so no
    // shape may still use them.
    m_RetiredVertices.swap(m_ScaledVertices);
    m_RetiredIndices.swap(m_TriangleIndices);
    m_ScaledVertices.clear();
    m_ScaledVertices.reserve(m_Vertices.size() * 3);
    for (const glm::vec3& v : m_Vertices)
    {
        m_ScaledVertices.push_back(v.x * scale.x);
        m_ScaledVertices.push_back(v.y * scale.y);
        m_ScaledVertices.push_back(v.z * scale.z);
    }
    m_TriangleIndices.assign(m_Indices.begin(), m_Indices.begin() + static_cast<std::ptrdiff_t>(triangles * 3));
    m_MeshData = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(triangles), m_TriangleIndices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(m_Vertices.size()), m_ScaledVertices.data(), static_cast<int>(3 * sizeof(float)));
    return std::make_unique<btBvhTriangleMeshShape>(m_MeshData.get(), true);
}

} // namespace Engine
