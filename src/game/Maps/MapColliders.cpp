#include "game/Maps/MapColliders.h"

#include "engine/math/Math.h"
#include "game/Maps/MapGeometry.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <unordered_map>

namespace
{
// Map files give coordinates to the millimetre at best.
constexpr float Tolerance = 1e-3f;
// Boxes are found through a grid over x and z; a box over more cells than this is asked always.
constexpr float CellSize = 8.0f;
constexpr int64_t MaxCellsPerBox = 4096;

struct Box
{
    size_t Piece;
    glm::vec3 Centre;
    glm::quat Inverse;
    glm::vec3 Half;
    glm::vec3 Min;
    glm::vec3 Max;
};

Box MakeBox(size_t index, const MapLayout::Piece& piece)
{
    const glm::quat rotation = Engine::Math::Euler(piece.Rotation);
    Box box{index, piece.Position, glm::inverse(rotation), piece.Size * 0.5f, {}, {}};
    // The world bounds of the rotated box: each axis spans the absolute rotated half extents.
    glm::vec3 extent(0.0f);
    for (int axis = 0; axis < 3; ++axis)
    {
        glm::vec3 side(0.0f);
        side[axis] = box.Half[axis];
        extent += glm::abs(rotation * side);
    }
    box.Min = piece.Position - extent;
    box.Max = piece.Position + extent;
    return box;
}

// Whether the triangle adds nothing to what the box offers: it lies inside the box, or on one of
// its faces facing into it, where nothing outside can reach its front; or on one of its faces
// facing the same way, which the box's own face already is, and the earlier piece of the two
// keeps that surface (so that of faces covering each other one always stays).
bool Covered(const glm::vec3 (&corners)[3], const Box& box, size_t owner)
{
    glm::vec3 local[3];
    for (int i = 0; i < 3; ++i)
    {
        local[i] = box.Inverse * (corners[i] - box.Centre);
        for (int axis = 0; axis < 3; ++axis)
        {
            if (std::abs(local[i][axis]) > box.Half[axis] + Tolerance)
            {
                return false;
            }
        }
    }
    const glm::vec3 normal =
        box.Inverse * Engine::Math::Normalize(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
    for (int axis = 0; axis < 3; ++axis)
    {
        for (float side : {-1.0f, 1.0f})
        {
            const bool onFace = std::all_of(
                std::begin(local), std::end(local),
                [&](const glm::vec3& p) { return std::abs(p[axis] - side * box.Half[axis]) <= Tolerance; });
            if (onFace && normal[axis] * side > 0.5f)
            {
                return box.Piece < owner;
            }
        }
    }
    return true;
}

// The boxes of one layer, found by the x-z cells a triangle's bounds cover.
class BoxGrid
{
public:
    explicit BoxGrid(std::vector<Box> boxes) : m_Boxes(std::move(boxes)), m_Seen(m_Boxes.size(), 0)
    {
        for (size_t i = 0; i < m_Boxes.size(); ++i)
        {
            const Box& box = m_Boxes[i];
            const int64_t x0 = Cell(box.Min.x);
            const int64_t x1 = Cell(box.Max.x);
            const int64_t z0 = Cell(box.Min.z);
            const int64_t z1 = Cell(box.Max.z);
            if ((x1 - x0 + 1) * (z1 - z0 + 1) > MaxCellsPerBox)
            {
                m_Large.push_back(i);
                continue;
            }
            for (int64_t x = x0; x <= x1; ++x)
            {
                for (int64_t z = z0; z <= z1; ++z)
                {
                    m_Cells[Key(x, z)].push_back(i);
                }
            }
        }
    }

    // Whether a box other than the one of piece owner covers the triangle.
    bool Covers(const glm::vec3 (&corners)[3], size_t owner)
    {
        ++m_Stamp;
        const glm::vec3 min = glm::min(corners[0], glm::min(corners[1], corners[2]));
        const glm::vec3 max = glm::max(corners[0], glm::max(corners[1], corners[2]));
        auto test = [&](size_t i)
        {
            if (m_Seen[i] == m_Stamp)
            {
                return false;
            }
            m_Seen[i] = m_Stamp;
            // A box holds the triangle only if its bounds hold the triangle's.
            const Box& box = m_Boxes[i];
            return box.Piece != owner && glm::all(glm::lessThanEqual(box.Min, min + Tolerance)) &&
                   glm::all(glm::greaterThanEqual(box.Max, max - Tolerance)) && Covered(corners, box, owner);
        };
        if (std::any_of(m_Large.begin(), m_Large.end(), test))
        {
            return true;
        }
        for (int64_t x = Cell(min.x); x <= Cell(max.x); ++x)
        {
            for (int64_t z = Cell(min.z); z <= Cell(max.z); ++z)
            {
                const auto found = m_Cells.find(Key(x, z));
                if (found != m_Cells.end() && std::any_of(found->second.begin(), found->second.end(), test))
                {
                    return true;
                }
            }
        }
        return false;
    }

private:
    static int64_t Cell(float coordinate) { return static_cast<int64_t>(std::floor(coordinate / CellSize)); }
    static int64_t Key(int64_t x, int64_t z) { return x * 1000003 + z; }

    std::vector<Box> m_Boxes;
    std::vector<size_t> m_Large;
    std::unordered_map<int64_t, std::vector<size_t>> m_Cells;
    std::vector<uint64_t> m_Seen;
    uint64_t m_Stamp = 0;
};
} // namespace

MapColliders::Plan MapColliders::Build(const MapLayout& layout, size_t mergeFrom)
{
    const std::vector<size_t> samePlace = MapGeometry::SamePlaceAs(layout);
    std::map<int, std::vector<size_t>> pieces;
    for (size_t i = 0; i < layout.Geometry.size(); ++i)
    {
        if (samePlace[i] == i)
        {
            pieces[layout.Geometry[i].Layer].push_back(i);
        }
    }
    Plan plan;
    plan.OwnCollider.assign(layout.Geometry.size(), false);
    for (const auto& [index, members] : pieces)
    {
        std::vector<Box> boxes;
        for (size_t i : members)
        {
            if (layout.Geometry[i].Kind == MapLayout::Shape::Box)
            {
                boxes.push_back(MakeBox(i, layout.Geometry[i]));
            }
        }
        BoxGrid grid(std::move(boxes));
        const bool merged = members.size() >= mergeFrom;
        Layer layer;
        layer.Index = index;
        std::vector<glm::vec3> vertices;
        std::vector<uint32_t> indices;
        for (size_t i : members)
        {
            vertices.clear();
            indices.clear();
            MapGeometry::AddPlacedTriangles(layout.Geometry[i], vertices, indices);
            bool touchable = false;
            for (size_t t = 0; t + 2 < indices.size(); t += 3)
            {
                const glm::vec3 corners[3] = {vertices[indices[t]], vertices[indices[t + 1]],
                                              vertices[indices[t + 2]]};
                if (grid.Covers(corners, i))
                {
                    continue;
                }
                touchable = true;
                if (!merged)
                {
                    break;
                }
                for (const glm::vec3& corner : corners)
                {
                    layer.Indices.push_back(static_cast<uint32_t>(layer.Vertices.size()));
                    layer.Vertices.push_back(corner);
                }
            }
            plan.OwnCollider[i] = !merged && touchable;
        }
        if (merged)
        {
            plan.Layers.push_back(std::move(layer));
        }
    }
    return plan;
}
