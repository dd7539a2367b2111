/*
 * Flattens the solid pieces of a layout into a plain list of world-space triangle corners and
 * answers ray queries against it. The constructor filters pieces by layer and passes each one to
 * Add, which places its triangles and raises the top height; after that the object does not
 * change, and Raycast only reads the list. The static helpers need no instance: LocalTriangles
 * gives a piece's own shape, AddPlacedTriangles moves it into the map, and SamePlaceAs finds
 * duplicates. The collider and navigation code use them too, so a change to placement reaches all
 * of these.
 */
#include "game/Maps/MapGeometry.h"

#include "engine/math/Math.h"
#include "engine/render/PrimitiveMesh.h"
#include "kitbase/Utils/LayerManager.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>
#include <map>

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
    // The determinant's sign tells which side the ray meets, so taking abs accepts both. Near zero
    // the ray runs parallel to the triangle or the triangle has no area, and the division below
    // would blow up.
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
    // For a ray from (0.25, 2, 0.25) straight down onto (0,0,0), (1,0,0), (0,0,1) the determinant
    // is -1, u and v are 0.25 and the distance is 2. A negative distance means the triangle lies
    // behind the origin.
    float distance = glm::dot(edge2, q) * inverse;
    return distance >= 0.0f ? std::optional<float>(distance) : std::nullopt;
}
} // namespace

MapGeometry::MapGeometry(const MapLayout& layout)
{
    // Starting from the lowest float lets a map lying wholly below zero report its real top: with
    // vertices at -8 and -5 the result is -5, not 0.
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
        // Assignment replaces what the vectors held, whereas AddPlacedTriangles appends; that is
        // why the latter collects into local vectors first.
        vertices = piece.Vertices;
        indices = piece.Indices;
        return;
    }
    auto mesh = piece.Kind == MapLayout::Shape::Box ? Engine::PrimitiveMesh::Box(piece.Size)
                                                    : Engine::PrimitiveMesh::Ramp(piece.Size);
    vertices = mesh->Positions();
    indices = mesh->Indices();
}

void MapGeometry::AddPlacedTriangles(const MapLayout::Piece& piece, std::vector<glm::vec3>& vertices,
                                     std::vector<uint32_t>& indices)
{
    std::vector<glm::vec3> local;
    std::vector<uint32_t> localIndices;
    LocalTriangles(piece, local, localIndices);
    const glm::quat rotation = Engine::Math::Euler(piece.Rotation);
    // Taken before any vertex is appended, as the piece's indices count from its own first vertex.
    // With 8 vertices already there, local index 2 becomes 10.
    const auto first = static_cast<uint32_t>(vertices.size());
    for (const glm::vec3& vertex : local)
    {
        vertices.push_back(piece.Position + rotation * vertex);
    }
    for (uint32_t index : localIndices)
    {
        indices.push_back(first + index);
    }
}

std::vector<size_t> MapGeometry::SamePlaceAs(const MapLayout& layout)
{
    // Exact equality: pieces a generator or a copy and paste put on top of each other.
    std::map<std::vector<float>, size_t> seen;
    std::vector<size_t> first(layout.Geometry.size());
    for (size_t i = 0; i < layout.Geometry.size(); ++i)
    {
        const MapLayout::Piece& piece = layout.Geometry[i];
        // Name and Colour are left out of the key, so pieces differing only in those count as
        // duplicates.
        std::vector<float> key{static_cast<float>(piece.Kind), static_cast<float>(piece.Layer)};
        for (const glm::vec3& v : {piece.Position, piece.Rotation, piece.Size})
        {
            key.insert(key.end(), {v.x, v.y, v.z});
        }
        if (piece.Kind == MapLayout::Shape::Mesh)
        {
            // The count marks where vertices end and indices begin, so meshes that divide the same
            // run of numbers differently get different keys.
            key.push_back(static_cast<float>(piece.Vertices.size()));
            for (const glm::vec3& v : piece.Vertices)
            {
                key.insert(key.end(), {v.x, v.y, v.z});
            }
            key.insert(key.end(), piece.Indices.begin(), piece.Indices.end());
        }
        // emplace keeps an existing entry, so a repeated key gives back the earliest index: if
        // piece 2 equals piece 0, the result is 0, 1, 0.
        first[i] = seen.emplace(std::move(key), i).first->second;
    }
    return first;
}

void MapGeometry::Add(const MapLayout::Piece& piece)
{
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;
    AddPlacedTriangles(piece, vertices, indices);
    for (const glm::vec3& vertex : vertices)
    {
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
    // Tests every triangle in turn, so the cost grows with the map. Writing i + 2 on the left
    // avoids the unsigned wrap that size() - 2 would have on an empty list.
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
