#pragma once
// Triangle geometry in the object's local space: positions, normals, texture coordinates, vertex
// colours and indices. Shared between renderers through shared_ptr; the backend caches its upload.
// Triangles wind clockwise when seen from the front (our left-handed world).

#include "engine/render/GpuSlot.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace Engine
{

class Mesh
{
public:
    Mesh() = default;

    const std::vector<glm::vec3>& Positions() const { return m_Positions; }
    const std::vector<glm::vec3>& Normals() const { return m_Normals; }
    const std::vector<glm::vec2>& Uvs() const { return m_Uvs; }
    // Empty means white.
    const std::vector<glm::vec4>& Colours() const { return m_Colours; }
    const std::vector<uint32_t>& Indices() const { return m_Indices; }

    void SetPositions(std::vector<glm::vec3> positions);
    void SetNormals(std::vector<glm::vec3> normals);
    void SetUvs(std::vector<glm::vec2> uvs);
    void SetColours(std::vector<glm::vec4> colours);
    void SetIndices(std::vector<uint32_t> indices);
    // Face normals averaged per vertex, from the clockwise winding.
    void RecalculateNormals();
    // Fills the whole mesh with one vertex colour.
    void SetColour(const glm::vec4& colour);

    size_t VertexCount() const { return m_Positions.size(); }
    size_t TriangleCount() const { return m_Indices.size() / 3; }
    const glm::vec3& BoundsMin() const { return m_BoundsMin; }
    const glm::vec3& BoundsMax() const { return m_BoundsMax; }

    uint64_t Version() const { return m_Version; }
    GpuSlot& Gpu() const { return m_Gpu; }

private:
    void Changed();

    std::vector<glm::vec3> m_Positions;
    std::vector<glm::vec3> m_Normals;
    std::vector<glm::vec2> m_Uvs;
    std::vector<glm::vec4> m_Colours;
    std::vector<uint32_t> m_Indices;
    glm::vec3 m_BoundsMin{0.0f};
    glm::vec3 m_BoundsMax{0.0f};
    uint64_t m_Version = 1;
    mutable GpuSlot m_Gpu;
};

} // namespace Engine
