/*
 * Turns a triangle soup into the tile buffer a Detour mesh is made from, in two steps that share
 * the Recast objects held as members. Build checks its input, voxelises the triangles, filters and
 * erodes the walkable floor, then traces it into regions, contours, polygons and a detail mesh.
 * CreateTileData reads the last two of these and packs them with the links, so it needs a Build
 * that returned true. Failures come back as false with a reason in the error string.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include "engine/navigation/NavMeshSource.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <cmath>
#include <glm/vec3.hpp>

namespace Engine
{

namespace
{

// Build passes the vertex array to Recast as a plain float pointer, so any padding in the vector
// type would shift each coordinate after the first vertex.
static_assert(sizeof(glm::vec3) == 3 * sizeof(float), "Recast reads the vertices as packed floats");

// Beyond this many cells a side the map is not something an agent walks (or the input is broken).
constexpr int MaxGridSide = 8192;

// Runs before any division by a cell size, since Build and CreateTileData both divide by these
// values without checking them again.
bool SettingsAreSane(const NavMeshBuildSettings& s, std::string& error)
{
    // Radius and climb may be zero: an agent without width needs no erosion, and a climb of zero
    // allows no step. Comparisons with NaN are false, so a NaN in one of these fields fails here
    // too.
    const bool positive = s.CellSize > 0.0f && s.CellHeight > 0.0f && s.AgentRadius >= 0.0f &&
                          s.AgentHeight > 0.0f && s.AgentMaxClimb >= 0.0f && s.AgentMaxSlope > 0.0f &&
                          s.AgentMaxSlope < 90.0f && s.LinkSampleSpacing > 0.0f;
    // The slope is missing from this list because its two bounds above already refuse NaN and
    // infinity.
    const bool finite =
        std::isfinite(s.CellSize) && std::isfinite(s.CellHeight) && std::isfinite(s.AgentRadius) &&
        std::isfinite(s.AgentHeight) && std::isfinite(s.AgentMaxClimb) && std::isfinite(s.MaxDropHeight) &&
        std::isfinite(s.MaxJumpDistance) && std::isfinite(s.MaxJumpUp) && std::isfinite(s.LinkSampleSpacing);
    if (!positive || !finite)
    {
        error =
            "navigation build settings out of range (cell sizes, agent size, slope and link spacing must be "
            "positive and finite)";
        return false;
    }
    return true;
}

// Recast follows indices and coordinates without checking them, so a bad one has to be caught
// here. The error names the first problem found.
bool SourceIsSane(const NavMeshSource& source, std::string& error)
{
    if (source.Indices.empty() || source.Vertices.empty())
    {
        error = "navigation source has no triangles";
        return false;
    }
    if (source.Indices.size() % 3 != 0)
    {
        error = "navigation source indices are not a whole number of triangles";
        return false;
    }
    for (uint32_t index : source.Indices)
    {
        if (index >= source.Vertices.size())
        {
            error = "navigation source index " + std::to_string(index) + " is past its " +
                    std::to_string(source.Vertices.size()) + " vertices";
            return false;
        }
    }
    // One NaN or infinite vertex is enough to spoil the bounds, and with them the grid size, which
    // are computed from the whole vertex array.
    for (const glm::vec3& v : source.Vertices)
    {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
        {
            error = "navigation source has a vertex that is not a finite number";
            return false;
        }
    }
    return true;
}

} // namespace

NavMeshBuilder::NavMeshBuilder(const NavMeshBuildSettings& settings) : m_Settings(settings) {}

// A Build that stopped early leaves the members of the later stages null.
NavMeshBuilder::~NavMeshBuilder()
{
    rcFreeHeightField(m_Solid);
    rcFreeCompactHeightfield(m_Compact);
    rcFreeContourSet(m_Contours);
    rcFreePolyMesh(m_PolyMesh);
    rcFreePolyMeshDetail(m_DetailMesh);
}

// Each stage reads what the one before it produced, so the order of the calls is fixed. The
// intermediate results stay in members because Solid() and CreateTileData use them after this
// returns.
bool NavMeshBuilder::Build(const NavMeshSource& source, std::string& error)
{
    if (!SettingsAreSane(m_Settings, error) || !SourceIsSane(source, error))
    {
        return false;
    }
    const NavMeshBuildSettings& s = m_Settings;
    rcConfig config{};
    config.cs = s.CellSize;
    config.ch = s.CellHeight;
    config.walkableSlopeAngle = s.AgentMaxSlope;
    // Sizes become whole cells, rounded towards caution: height and radius up, climb down. With
    // the default settings, a height of 1.8 over 0.1 gives 18 cells, a climb of 0.5 over 0.1 gives
    // 5, and a radius of 0.4 over 0.15 is 2.67, so 3.
    config.walkableHeight = static_cast<int>(std::ceil(s.AgentHeight / s.CellHeight));
    config.walkableClimb = static_cast<int>(std::floor(s.AgentMaxClimb / s.CellHeight));
    config.walkableRadius = static_cast<int>(std::ceil(s.AgentRadius / s.CellSize));
    config.maxEdgeLen = static_cast<int>(12.0f / s.CellSize);
    config.maxSimplificationError = 1.3f;
    // Small ledges and pillar tops still count: half a square metre is enough for a foothold.
    config.minRegionArea = static_cast<int>(0.5f / (s.CellSize * s.CellSize));
    // Areas are counted in cells, hence the division by the squared cell size. At 0.15 a cell
    // covers 0.0225, so regions under 22 cells are dropped and those under 266 are merged into a
    // neighbour where possible.
    config.mergeRegionArea = static_cast<int>(6.0f / (s.CellSize * s.CellSize));
    // Detour's own limit per polygon; dtCreateNavMeshData refuses a mesh with a larger value.
    config.maxVertsPerPoly = 6;
    config.detailSampleDist = s.CellSize * 6.0f;
    config.detailSampleMaxError = s.CellHeight;

    const auto* vertices = reinterpret_cast<const float*>(source.Vertices.data());
    const int vertexCount = static_cast<int>(source.Vertices.size());
    const int triangleCount = static_cast<int>(source.Indices.size() / 3);
    // Recast takes signed indices. The width is the same, and SourceIsSane has already held each
    // index below the vertex count.
    const auto* triangles = reinterpret_cast<const int*>(source.Indices.data());
    rcCalcBounds(vertices, vertexCount, config.bmin, config.bmax);
    // Room above the highest floor for the agent standing on it.
    config.bmax[1] += s.AgentHeight;
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    // The grid size is rounded to the nearest cell, so a source narrower than half a cell on one
    // axis ends up with zero cells there.
    if (config.width <= 0 || config.height <= 0)
    {
        error = "navigation source has no horizontal extent";
        return false;
    }
    // Checked before the heightfield is allocated, as its memory grows with width times height. At
    // the default cell size the limit is about 1229 units a side.
    if (config.width > MaxGridSide || config.height > MaxGridSide)
    {
        error = "navigation source is too large for its cell size (" + std::to_string(config.width) + " x " +
                std::to_string(config.height) + " cells)";
        return false;
    }

    rcContext context(false);
    m_Solid = rcAllocHeightfield();
    if (!m_Solid || !rcCreateHeightfield(&context, *m_Solid, config.width, config.height, config.bmin,
                                         config.bmax, config.cs, config.ch))
    {
        error = "navigation heightfield could not be allocated";
        return false;
    }
    // Triangles start as not walkable, and the marking call only raises those that are flat
    // enough. Steep ones are still rasterised, so they remain as solid obstacles.
    std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices, vertexCount, triangles,
                            triangleCount, areas.data());
    if (!rcRasterizeTriangles(&context, vertices, vertexCount, triangles, areas.data(), triangleCount,
                              *m_Solid, config.walkableClimb))
    {
        error = "navigation triangles could not be rasterised";
        return false;
    }
    // The order matters: low obstacles within climbing reach are made walkable first, then the
    // next two filters take away ledges and spots without headroom, including any that were just
    // added.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *m_Solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *m_Solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *m_Solid);

    // Erosion has to come before the distance field and the regions, so that these are built on
    // floor where the agent's centre fits. Afterwards the agent can be treated as a point.
    m_Compact = rcAllocCompactHeightfield();
    if (!m_Compact ||
        !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *m_Solid,
                                   *m_Compact) ||
        !rcErodeWalkableArea(&context, config.walkableRadius, *m_Compact) ||
        !rcBuildDistanceField(&context, *m_Compact) ||
        !rcBuildRegions(&context, *m_Compact, 0, config.minRegionArea, config.mergeRegionArea))
    {
        error = "navigation regions could not be built";
        return false;
    }
    m_Contours = rcAllocContourSet();
    m_PolyMesh = rcAllocPolyMesh();
    m_DetailMesh = rcAllocPolyMeshDetail();
    if (!m_Contours || !m_PolyMesh || !m_DetailMesh ||
        !rcBuildContours(&context, *m_Compact, config.maxSimplificationError, config.maxEdgeLen, *m_Contours,
                         RC_CONTOUR_TESS_WALL_EDGES) ||
        !rcBuildPolyMesh(&context, *m_Contours, config.maxVertsPerPoly, *m_PolyMesh))
    {
        error = "navigation polygons could not be built";
        return false;
    }
    // An empty polygon mesh is not an error to Recast, so it is caught here, with the agent's size
    // in the message because a too large agent is a common cause.
    if (m_PolyMesh->npolys == 0)
    {
        error = "navigation source has no walkable surface (no polygon for an agent of radius " +
                std::to_string(s.AgentRadius) + " and height " + std::to_string(s.AgentHeight) + ")";
        return false;
    }
    if (!rcBuildPolyMeshDetail(&context, *m_PolyMesh, *m_Compact, config.detailSampleDist,
                               config.detailSampleMaxError, *m_DetailMesh))
    {
        error = "navigation detail mesh could not be built";
        return false;
    }
    // Recast leaves its own area value and zero flags on the polygons. Detour's default filter
    // passes only polygons that share a flag with its include mask, so without this step no query
    // would find them.
    for (int i = 0; i < m_PolyMesh->npolys; ++i)
    {
        m_PolyMesh->areas[i] = static_cast<unsigned char>(NavMesh::WalkableArea);
        m_PolyMesh->flags[i] = NavPolyFlags::Enabled;
    }
    return true;
}

// Leaves the builder unchanged, so it can be called again with another list of links after a
// single Build.
bool NavMeshBuilder::CreateTileData(const std::vector<NavLink>& links, unsigned char*& data, int& size,
                                    std::string& error) const
{
    std::vector<float> linkVertices;
    std::vector<float> linkRadii;
    std::vector<unsigned short> linkFlags;
    std::vector<unsigned char> linkAreas;
    std::vector<unsigned char> linkDirections;
    std::vector<unsigned int> linkIds;
    // Detour joins a link's end to the mesh only within its radius (and the agent's climb vertically).
    // Generated links start and end on the mesh. A hand-placed end lies on a floor's real rim, which
    // the mesh keeps the agent's radius (in whole cells) away from: far enough to find the mesh past
    // that margin and the contours' simplification, close enough not to reach another floor.
    const float erosion = std::ceil(m_Settings.AgentRadius / m_Settings.CellSize) * m_Settings.CellSize;
    // With the default settings the erosion is 3 cells, or 0.45, which gives placed ends a radius
    // of 0.75 and generated ends 0.3.
    const float placedRadius = erosion + 2.0f * m_Settings.CellSize;
    const float generatedRadius = 2.0f * m_Settings.CellSize;
    for (size_t i = 0; i < links.size(); ++i)
    {
        const NavLink& link = links[i];
        linkVertices.insert(linkVertices.end(),
                            {link.Start.x, link.Start.y, link.Start.z, link.End.x, link.End.y, link.End.z});
        linkRadii.push_back(link.Generated ? generatedRadius : placedRadius);
        // A link in the not walkable area carries both bits, 1 | 2 = 3, so a filter must exclude
        // NotWalkable to leave it out; testing for Enabled alone would let it through.
        linkFlags.push_back(static_cast<unsigned short>(
            NavPolyFlags::Enabled | (link.Area == NavMesh::NotWalkableArea ? NavPolyFlags::NotWalkable : 0)));
        linkAreas.push_back(static_cast<unsigned char>(link.Area));
        // Zero makes the link one way, from Start to End.
        linkDirections.push_back(link.Bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
        // Detour stores only connections that start inside the tile, so the id, not the stored
        // position, leads back to the entry in links.
        linkIds.push_back(static_cast<unsigned int>(i));
    }

    const rcPolyMesh& mesh = *m_PolyMesh;
    const rcPolyMeshDetail& detail = *m_DetailMesh;
    dtNavMeshCreateParams params{};
    params.verts = mesh.verts;
    params.vertCount = mesh.nverts;
    params.polys = mesh.polys;
    params.polyAreas = mesh.areas;
    params.polyFlags = mesh.flags;
    params.polyCount = mesh.npolys;
    params.nvp = mesh.nvp;
    params.detailMeshes = detail.meshes;
    params.detailVerts = detail.verts;
    params.detailVertsCount = detail.nverts;
    params.detailTris = detail.tris;
    params.detailTriCount = detail.ntris;
    params.offMeshConVerts = linkVertices.data();
    params.offMeshConRad = linkRadii.data();
    params.offMeshConFlags = linkFlags.data();
    params.offMeshConAreas = linkAreas.data();
    params.offMeshConDir = linkDirections.data();
    params.offMeshConUserID = linkIds.data();
    params.offMeshConCount = static_cast<int>(links.size());
    // These three are in world units, unlike the cell counts that Build gave to Recast.
    params.walkableHeight = m_Settings.AgentHeight;
    params.walkableRadius = m_Settings.AgentRadius;
    params.walkableClimb = m_Settings.AgentMaxClimb;
    rcVcopy(params.bmin, mesh.bmin);
    rcVcopy(params.bmax, mesh.bmax);
    params.cs = m_Settings.CellSize;
    params.ch = m_Settings.CellHeight;
    params.buildBvTree = true;
    // Cleared before the checks, so a failed call never leaves the caller with an old pointer to
    // free.
    data = nullptr;
    size = 0;
    // Polygons refer to vertices by 16-bit index. Detour would refuse such a mesh as well, but
    // without giving the reason.
    if (mesh.nverts >= 0xffff)
    {
        error = "navigation mesh has too many vertices for one tile (" + std::to_string(mesh.nverts) + ")";
        return false;
    }
    if (!dtCreateNavMeshData(&params, &data, &size))
    {
        error = "navigation tile data could not be created";
        return false;
    }
    return true;
}

} // namespace Engine
