#pragma once
// Finds the off-mesh links Recast does not make: drop-downs from a ledge to the floor just below it
// and jumps across a gap to the first floor beyond, sampled along the mesh's boundary edges.

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuildSettings.h"

#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
struct rcHeightfield;

namespace Engine
{

class NavLinkGenerator
{
public:
    // mesh: the built mesh without links (the walk checks must not use a link); solid: its voxels.
    NavLinkGenerator(const dtNavMesh& mesh, dtNavMeshQuery& query, const dtQueryFilter& filter,
                     const rcHeightfield& solid, const NavMeshBuildSettings& settings);

    // Appends the generated links to links.
    void Generate(std::vector<NavLink>& links);

private:
    struct Landing
    {
        glm::vec3 Point{0.0f};
        unsigned int Polygon = 0;
        float Distance = 0.0f;
    };

    void SampleEdge(unsigned int polygon, const glm::vec3& point, const glm::vec3& outward);
    // The first floor outward from point within reach, or false.
    bool FindLanding(unsigned int polygon, const glm::vec3& point, const glm::vec3& outward,
                     Landing& landing) const;
    // The highest walkable point whose polygon lies under (x, z) between low and high.
    bool FloorAt(float x, float z, float low, float high, unsigned int exclude, glm::vec3& point,
                 unsigned int& polygon) const;
    // The landing point moved a little onto its floor, so the link's end is well inside the mesh.
    glm::vec3 SettleEnd(const Landing& landing, const glm::vec3& outward) const;
    // No solid voxel blocks an agent standing anywhere on the segment from a to b.
    bool Clear(const glm::vec3& a, const glm::vec3& b, float lowOffset) const;
    bool ColumnClear(float x, float z, float low, float high) const;
    // A short walk already joins the two points (no jump needed).
    bool Walkable(unsigned int from, const glm::vec3& start, unsigned int to, const glm::vec3& end);
    bool Duplicate(NavLinkKind kind, const glm::vec3& start, const glm::vec3& end) const;

    const dtNavMesh& m_Mesh;
    dtNavMeshQuery& m_Query;
    const dtQueryFilter& m_Filter;
    const rcHeightfield& m_Solid;
    NavMeshBuildSettings m_Settings;
    std::vector<NavLink> m_Found;
    std::vector<unsigned int> m_PathBuffer;
    std::vector<float> m_StraightBuffer;
};

} // namespace Engine
