#pragma once
// The solid surfaces of a map layout as world-space triangles, for questions asked before the map
// is built ("is there ground below this point?").

#include "game/Maps/MapLayout.h"

#include <glm/vec3.hpp>
#include <optional>
#include <vector>

class MapGeometry
{
public:
    // The pieces on layers that count as ground (every layer but IgnoreRaycast, Water and UI).
    explicit MapGeometry(const MapLayout& layout);

    // Distance from origin along direction (a unit vector) to the nearest surface within maxDistance.
    std::optional<float> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) const;
    size_t TriangleCount() const { return m_Corners.size() / 3; }
    // The highest point of any piece.
    float Top() const { return m_Top; }

    // The piece's triangles in its own frame.
    static void LocalTriangles(const MapLayout::Piece& piece, std::vector<glm::vec3>& vertices,
                               std::vector<uint32_t>& indices);
    // The piece's triangles in the map's frame (its position and rotation applied), appended.
    static void AddPlacedTriangles(const MapLayout::Piece& piece, std::vector<glm::vec3>& vertices,
                                   std::vector<uint32_t>& indices);
    // For each piece, the first piece exactly in its place (the same shape, size, position,
    // rotation, mesh and layer), which is the piece itself unless an earlier one is.
    static std::vector<size_t> SamePlaceAs(const MapLayout& layout);

private:
    void Add(const MapLayout::Piece& piece);

    std::vector<glm::vec3> m_Corners; // three per triangle
    float m_Top = 0.0f;
};
