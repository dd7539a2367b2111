#include "game/Maps/MapGeometry.h"

#include "engine/math/Math.h"
#include "engine/render/PrimitiveMesh.h"
#include "kitbase/Utils/LayerManager.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>

namespace
{
// Two-sided ray and triangle (Moller and Trumbore); the distance along the ray, if it hits.
std::optional<float> RayTriangle(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& a,
                                 const glm::vec3& b, const glm::vec3& c)
{
    constexpr float Epsilon = 1e-7f;
    glm::vec3 edge1 = b - a;
    glm::vec3 edge2 = c - a;
    glm::vec3 p = glm::cross(direction, edge2);
    float determinant = glm::dot(edge1, p);
    if (std::abs(determinant) < Epsilon)
    {
        return std::nullopt;
    }
    float inverse = 1.0f / determinant;
    glm::vec3 t = origin - a;
    float u = glm::dot(t, p) * inverse;
    if (u < 0.0f || u > 1.0f)
    {
        return std::nullopt;
    }
    glm::vec3 q = glm::cross(t, edge1);
    float v = glm::dot(direction, q) * inverse;
    if (v < 0.0f || u + v > 1.0f)
    {
        return std::nullopt;
    }
    float distance = glm::dot(edge2, q) * inverse;
    return distance >= 0.0f ? std::optional<float>(distance) : std::nullopt;
}
} // namespace

MapGeometry::MapGeometry(const MapLayout& layout)
{
    m_Top = layout.Geometry.empty() ? 0.0f : -std::numeric_limits<float>::max();
    for (const MapLayout::Piece& piece : layout.Geometry)
    {
        if ((Kitbase::LayerManager::SolidObjectLayers >> piece.Layer) & 1)
        {
            Add(piece);
        }
    }
}

void MapGeometry::LocalTriangles(const MapLayout::Piece& piece, std::vector<glm::vec3>& vertices,
                                 std::vector<uint32_t>& indices)
{
    if (piece.Kind == MapLayout::Shape::Mesh)
    {
        vertices = piece.Vertices;
        indices = piece.Indices;
        return;
    }
    auto mesh = piece.Kind == MapLayout::Shape::Box ? Engine::PrimitiveMesh::Box(piece.Size)
                                                    : Engine::PrimitiveMesh::Ramp(piece.Size);
    vertices = mesh->Positions();
    indices = mesh->Indices();
}

void MapGeometry::Add(const MapLayout::Piece& piece)
{
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;
    LocalTriangles(piece, vertices, indices);
    glm::quat rotation = Engine::Math::Euler(piece.Rotation);
    for (glm::vec3& vertex : vertices)
    {
        vertex = piece.Position + rotation * vertex;
        m_Top = std::max(m_Top, vertex.y);
    }
    for (uint32_t index : indices)
    {
        m_Corners.push_back(vertices[index]);
    }
}

std::optional<float> MapGeometry::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                          float maxDistance) const
{
    std::optional<float> nearest;
    for (size_t i = 0; i + 2 < m_Corners.size(); i += 3)
    {
        std::optional<float> hit = RayTriangle(origin, direction, m_Corners[i], m_Corners[i + 1], m_Corners[i + 2]);
        if (hit && *hit <= maxDistance && (!nearest || *hit < *nearest))
        {
            nearest = hit;
        }
    }
    return nearest;
}
