#pragma once
// Tiny navigation levels built in code: solid blocks given by their corners, the floors agents walk
// on being their tops.

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSource.h"

#include <array>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace NavTestLevel
{

// A block from min to max, every face wound outward (its top counter-clockwise seen from above).
inline void AddBlock(Engine::NavMeshSource& source, const glm::vec3& min, const glm::vec3& max)
{
    const glm::vec3 c[8] = {
        {min.x, min.y, min.z}, {max.x, min.y, min.z}, {min.x, max.y, min.z}, {max.x, max.y, min.z},
        {min.x, min.y, max.z}, {max.x, min.y, max.z}, {min.x, max.y, max.z}, {max.x, max.y, max.z},
    };
    const glm::vec3 centre = (min + max) * 0.5f;
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : faces)
    {
        for (const auto& t : {std::array<int, 3>{f[0], f[1], f[2]}, std::array<int, 3>{f[0], f[2], f[3]}})
        {
            glm::vec3 a = c[t[0]], b = c[t[1]], d = c[t[2]];
            if (glm::dot(glm::cross(b - a, d - a), (a + b + d) / 3.0f - centre) < 0.0f)
            {
                std::swap(b, d);
            }
            source.AddTriangle(a, b, d);
        }
    }
}

// A floor slab whose top is at height top.
inline void AddFloor(Engine::NavMeshSource& source, float minX, float maxX, float minZ, float maxZ, float top)
{
    AddBlock(source, {minX, top - 1.0f, minZ}, {maxX, top, maxZ});
}

// Two floors 6 m long along x at the same height with a gap of width between them, centred on x 0.
inline Engine::NavMeshSource Gap(float width, float rightTop = 0.0f)
{
    Engine::NavMeshSource source;
    AddFloor(source, -6.0f - width * 0.5f, -width * 0.5f, -3.0f, 3.0f, 0.0f);
    AddFloor(source, width * 0.5f, 6.0f + width * 0.5f, -3.0f, 3.0f, rightTop);
    return source;
}

inline std::unique_ptr<Engine::NavMesh> Build(const Engine::NavMeshSource& source,
                                              const Engine::NavMeshBuildSettings& settings = {})
{
    std::string error;
    auto mesh = Engine::NavMesh::Build(source, settings, error);
    EXPECT_TRUE(mesh) << error;
    return mesh;
}

inline int CountLinks(const Engine::NavMesh& mesh, Engine::NavLinkKind kind)
{
    int count = 0;
    for (const Engine::NavLink& link : mesh.Links())
    {
        count += link.Kind == kind ? 1 : 0;
    }
    return count;
}

} // namespace NavTestLevel
