#pragma once
// Runs Recast over a source's triangles (heightfield, regions, polygon and detail meshes) and turns
// the result, with a list of off-mesh links, into the tile data a Detour mesh is made from.

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuildSettings.h"

#include <cstdint>
#include <string>
#include <vector>

struct rcHeightfield;
struct rcCompactHeightfield;
struct rcContourSet;
struct rcPolyMesh;
struct rcPolyMeshDetail;

namespace Engine
{

struct NavMeshSource;

// Detour polygon flags of our meshes.
namespace NavPolyFlags
{
constexpr uint16_t Enabled = 1;
// Off-mesh links of the "Not Walkable" area: the query filter leaves them out.
constexpr uint16_t NotWalkable = 2;
} // namespace NavPolyFlags

class NavMeshBuilder
{
public:
    explicit NavMeshBuilder(const NavMeshBuildSettings& settings);
    ~NavMeshBuilder();
    NavMeshBuilder(const NavMeshBuilder&) = delete;
    NavMeshBuilder& operator=(const NavMeshBuilder&) = delete;

    // The whole Recast pipeline; false with the reason when it yields no walkable polygon.
    bool Build(const NavMeshSource& source, std::string& error);
    // Tile data for the built polygons with these links (the link index is each connection's user
    // id); the caller owns the buffer and frees it with dtFree.
    bool CreateTileData(const std::vector<NavLink>& links, unsigned char*& data, int& size,
                        std::string& error) const;

    // The voxelised solid geometry, for clearance checks along generated links.
    const rcHeightfield& Solid() const { return *m_Solid; }

private:
    NavMeshBuildSettings m_Settings;
    rcHeightfield* m_Solid = nullptr;
    rcCompactHeightfield* m_Compact = nullptr;
    rcContourSet* m_Contours = nullptr;
    rcPolyMesh* m_PolyMesh = nullptr;
    rcPolyMeshDetail* m_DetailMesh = nullptr;
};

} // namespace Engine
