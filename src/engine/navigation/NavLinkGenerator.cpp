/*
 * Walks the boundary edges of the ground polygons in tile 0 of a Detour mesh, samples points along
 * them and probes outward for another floor to drop or jump to. Generate drives SampleEdge, which
 * takes a landing from FindLanding, sorts it by rise and distance, then filters it through
 * Duplicate, Clear and, for jumps, Walkable. Accepted links gather in m_Found, which is also the
 * list the duplicate test reads, and reach the caller's list at the end. Floors come from the mesh
 * and obstructions from the voxels, so both must describe the same geometry in the same
 * coordinates.
 */
#include "engine/navigation/NavLinkGenerator.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <type_traits>

namespace Engine
{

namespace
{

// With 64-bit references the unsigned int parameters would drop bits, and m_PathBuffer could not
// be handed to Detour as an array of dtPolyRef.
static_assert(std::is_same_v<dtPolyRef, unsigned int>,
              "the generator keeps polygon references as unsigned int");

// Links closer than this along an edge (start to start) with ends this close are one link.
constexpr float DuplicateStartDistance = 1.5f;
constexpr float DuplicateEndDistance = 3.0f;
// A jump is only worth a link when walking round is this much longer than the jump.
constexpr float WalkDetourFactor = 3.0f;
// How far the end of a link sits inside its landing floor.
constexpr float EndInset = 0.2f;
constexpr int MaxWalkPolygons = 256;
constexpr int MaxStraightCorners = 64;

float HorizontalDistance(const glm::vec3& a, const glm::vec3& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

} // namespace

NavLinkGenerator::NavLinkGenerator(const dtNavMesh& mesh, dtNavMeshQuery& query, const dtQueryFilter& filter,
                                   const rcHeightfield& solid, const NavMeshBuildSettings& settings)
    : m_Mesh(mesh), m_Query(query), m_Filter(filter), m_Solid(solid), m_Settings(settings)
{
    // Both buffers are sized once here because Walkable passes the same two limits to Detour as
    // capacities; a corner takes three floats.
    m_PathBuffer.resize(MaxWalkPolygons);
    m_StraightBuffer.resize(MaxStraightCorners * 3);
}

void NavLinkGenerator::Generate(std::vector<NavLink>& links)
{
    // Starting empty makes each call independent. Links already in the caller's list take no part
    // in the duplicate test.
    m_Found.clear();
    const dtMeshTile* tile = m_Mesh.getTile(0);
    if (!tile || !tile->header)
    {
        return;
    }
    const dtPolyRef base = m_Mesh.getPolyRefBase(tile);
    // The lower bound of one cell keeps a zero or tiny setting from dividing by zero or flooding
    // an edge with samples.
    const float spacing = std::max(m_Settings.LinkSampleSpacing, m_Settings.CellSize);
    for (int i = 0; i < tile->header->polyCount; ++i)
    {
        const dtPoly& poly = tile->polys[i];
        if (poly.getType() != DT_POLYTYPE_GROUND)
        {
            continue;
        }
        // The average of the corners lies inside a convex polygon, which is what lets it tell the
        // outer side of an edge below.
        glm::vec3 centre(0.0f);
        for (int j = 0; j < poly.vertCount; ++j)
        {
            const float* v = &tile->verts[poly.verts[j] * 3];
            centre += glm::vec3(v[0], v[1], v[2]);
        }
        centre /= static_cast<float>(poly.vertCount);
        for (int j = 0; j < poly.vertCount; ++j)
        {
            // A side with no neighbour is a boundary of the walkable surface.
            if (poly.neis[j] != 0)
            {
                continue;
            }
            const float* va = &tile->verts[poly.verts[j] * 3];
            const float* vb = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
            const glm::vec3 a(va[0], va[1], va[2]);
            const glm::vec3 b(vb[0], vb[1], vb[2]);
            const float length = HorizontalDistance(a, b);
            // An edge with almost no horizontal extent has no usable outward direction, and
            // dividing by its length would blow up.
            if (length < 1e-3f)
            {
                continue;
            }
            // The edge turned a quarter in plan, flipped if it points towards the centre. For a =
            // (0,0,0) and b = (2,0,0) this gives (0,0,-1); with the centre at z = -1 the dot
            // product is negative and it becomes (0,0,1).
            glm::vec3 outward((b.z - a.z) / length, 0.0f, -(b.x - a.x) / length);
            const glm::vec3 middle = (a + b) * 0.5f;
            if (glm::dot(outward, middle - centre) < 0.0f)
            {
                outward = -outward;
            }
            const int samples = std::max(1, static_cast<int>(std::lround(length / spacing)));
            for (int k = 0; k < samples; ++k)
            {
                // Samples sit in the middle of equal parts, away from the corners: an edge of
                // length 4 with spacing 2 gets two, at t = 0.25 and 0.75.
                const float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(samples);
                // The base reference stands for polygon 0 of the tile, so the polygon's index can
                // be put into its low bits.
                SampleEdge(base | static_cast<dtPolyRef>(i), a + (b - a) * t, outward);
            }
        }
    }
    links.insert(links.end(), m_Found.begin(), m_Found.end());
}

// Turns one edge sample into at most one link. The path search comes last, so it runs only for
// jumps that passed the other tests.
void NavLinkGenerator::SampleEdge(unsigned int polygon, const glm::vec3& edgePoint, const glm::vec3& outward)
{
    // The edge's height comes from the detail mesh just inside the polygon.
    glm::vec3 point = edgePoint;
    // The small step inward keeps the height query off the polygon's border; if it still fails,
    // the edge's own height stands.
    const glm::vec3 inside = edgePoint - outward * 0.02f;
    float height = 0.0f;
    if (dtStatusSucceed(m_Query.getPolyHeight(polygon, &inside.x, &height)))
    {
        point.y = height;
    }
    Landing landing;
    if (!FindLanding(polygon, point, outward, landing))
    {
        return;
    }
    const NavMeshBuildSettings& s = m_Settings;
    const float rise = landing.Point.y - point.y;
    // Both edges of a gap are eroded by the agent's radius (rounded up to whole cells).
    const float erosion = std::ceil(s.AgentRadius / s.CellSize) * s.CellSize;
    // The widest horizontal distance still taken as a plain drop. With a radius of 0.5 and cells
    // of 0.2, erosion is 3 cells or 0.6, so the reach is 1.2 + 0.6 + 0.2 = 2.0.
    const float dropReach = 2.0f * erosion + 3.0f * s.CellSize + 0.2f;
    NavLinkKind kind;
    // The depth of a drop is bounded only by the search range in FindLanding. A low floor beyond
    // dropReach falls through to the jump test, which takes both eroded strips off the distance to
    // get the real gap.
    if (rise < -s.AgentMaxClimb && landing.Distance <= dropReach)
    {
        kind = NavLinkKind::DropDown;
    }
    else if (landing.Distance - 2.0f * erosion <= s.MaxJumpDistance && rise <= s.MaxJumpUp &&
             rise >= -s.MaxDropHeight)
    {
        kind = NavLinkKind::JumpAcross;
    }
    else
    {
        return;
    }
    // The end is settled before the duplicate test because the links in m_Found hold settled ends.
    const glm::vec3 end = SettleEnd(landing, outward);
    if (Duplicate(kind, point, end) || !Clear(point, end, s.AgentMaxClimb))
    {
        return;
    }
    // Only jumps are dropped in favour of a walk; a drop-down stays even where a path leads round.
    if (kind == NavLinkKind::JumpAcross && Walkable(polygon, point, landing.Polygon, end))
    {
        return;
    }
    NavLink link;
    link.Start = point;
    link.End = end;
    link.Kind = kind;
    link.Area = kind == NavLinkKind::JumpAcross ? NavMesh::JumpArea : NavMesh::WalkableArea;
    link.Bidirectional = false;
    link.Generated = true;
    m_Found.push_back(link);
}

bool NavLinkGenerator::FindLanding(unsigned int polygon, const glm::vec3& point, const glm::vec3& outward,
                                   Landing& landing) const
{
    const NavMeshBuildSettings& s = m_Settings;
    const float erosion = std::ceil(s.AgentRadius / s.CellSize) * s.CellSize;
    // The mesh stops short of the real rim on both sides, so the search must go further than the
    // jump itself by both erosions.
    const float reach = s.MaxJumpDistance + 2.0f * erosion + s.CellSize;
    const float step = s.CellSize;
    // Floors higher than a jump but under the agent's head are a wall in the way: the search ends.
    const float low = point.y - s.MaxDropHeight - s.AgentMaxClimb;
    const float high = point.y + s.MaxJumpUp + s.AgentHeight;
    for (float distance = step; distance <= reach; distance += step)
    {
        const glm::vec3 probe = point + outward * distance;
        glm::vec3 floor;
        unsigned int floorPolygon = 0;
        if (!FloorAt(probe.x, probe.z, low, high, polygon, floor, floorPolygon))
        {
            continue;
        }
        // With MaxJumpUp 1, AgentHeight 2 and AgentMaxClimb 0.4, floors up to 3 above the edge are
        // seen, and one at 1.5 ends the search because it exceeds 1.2.
        if (floor.y > point.y + s.MaxJumpUp + s.AgentMaxClimb * 0.5f)
        {
            return false;
        }
        // A floor far below with something solid standing on it up to the edge's height is seen
        // past an obstacle's side (a step up beside the edge, whose own top the mesh keeps back
        // from its rim): look further out for that top.
        if (floor.y < point.y - s.AgentMaxClimb &&
            !ColumnClear(probe.x, probe.z, floor.y + s.AgentMaxClimb, point.y + s.AgentMaxClimb))
        {
            continue;
        }
        landing.Point = floor;
        landing.Polygon = floorPolygon;
        landing.Distance = distance;
        return true;
    }
    return false;
}

bool NavLinkGenerator::FloorAt(float x, float z, float low, float high, unsigned int exclude,
                               glm::vec3& point, unsigned int& polygon) const
{
    // A thin upright box spanning the height range: low -4 and high 2 give a centre of -1 and a
    // half height of 3.
    const float centre[3] = {x, (low + high) * 0.5f, z};
    const float halfExtents[3] = {0.01f, (high - low) * 0.5f, 0.01f};
    constexpr int MaxPolygons = 16;
    dtPolyRef found[MaxPolygons];
    int count = 0;
    if (dtStatusFailed(m_Query.queryPolygons(centre, halfExtents, &m_Filter, found, &count, MaxPolygons)))
    {
        return false;
    }
    bool any = false;
    float best = -INFINITY;
    for (int i = 0; i < count; ++i)
    {
        // The polygon the sample came from must not count as its own landing.
        if (found[i] == exclude)
        {
            continue;
        }
        float height = 0.0f;
        const float position[3] = {x, centre[1], z};
        // The box query goes by polygon bounds, so a hit may not lie under (x, z) at all, or may
        // do so at a height outside the range; both are dropped here.
        if (dtStatusFailed(m_Query.getPolyHeight(found[i], position, &height)) || height < low ||
            height > high)
        {
            continue;
        }
        // Where floors are stacked, the upper one wins. The outputs are written only when a floor
        // is found.
        if (height > best)
        {
            best = height;
            polygon = found[i];
            any = true;
        }
    }
    if (any)
    {
        point = glm::vec3(x, best, z);
    }
    return any;
}

glm::vec3 NavLinkGenerator::SettleEnd(const Landing& landing, const glm::vec3& outward) const
{
    const glm::vec3 further = landing.Point + outward * EndInset;
    float height = 0.0f;
    // The query fails if the inset point has left the landing polygon, and a height change above
    // the climb means it is no longer the same footing; either way the unmoved landing point is
    // used.
    if (dtStatusSucceed(m_Query.getPolyHeight(landing.Polygon, &further.x, &height)) &&
        std::abs(height - landing.Point.y) <= m_Settings.AgentMaxClimb)
    {
        return glm::vec3(further.x, height, further.z);
    }
    return landing.Point;
}

bool NavLinkGenerator::ColumnClear(float x, float z, float low, float high) const
{
    // An empty range has nothing to block it, as when the start is already at the crossing height.
    if (high <= low)
    {
        return true;
    }
    const int ix = static_cast<int>(std::floor((x - m_Solid.bmin[0]) / m_Solid.cs));
    const int iz = static_cast<int>(std::floor((z - m_Solid.bmin[2]) / m_Solid.cs));
    // Columns outside the voxel grid hold no geometry and count as clear.
    if (ix < 0 || iz < 0 || ix >= m_Solid.width || iz >= m_Solid.height)
    {
        return true;
    }
    for (const rcSpan* span = m_Solid.spans[ix + iz * m_Solid.width]; span; span = span->next)
    {
        const float bottom = m_Solid.bmin[1] + static_cast<float>(span->smin) * m_Solid.ch;
        const float top = m_Solid.bmin[1] + static_cast<float>(span->smax) * m_Solid.ch;
        // Merely touching is not overlapping. With cells 0.25 high and a grid base of 0, a span
        // from 10 to 14 is solid from 2.5 to 3.5, and a range starting at 3.5 is clear of it.
        if (top > low && bottom < high)
        {
            return false;
        }
    }
    return true;
}

bool NavLinkGenerator::Clear(const glm::vec3& a, const glm::vec3& b, float lowOffset) const
{
    // The agent rises (or stays) at its start, crosses at the higher of the two heights and comes
    // down at its end: no voxel may stand in its body along that path.
    const float height = m_Settings.AgentHeight;
    const float top = std::max(a.y, b.y);
    if (!ColumnClear(a.x, a.z, a.y + lowOffset, top + height) ||
        !ColumnClear(b.x, b.z, b.y + lowOffset, top + height))
    {
        return false;
    }
    const float length = HorizontalDistance(a, b);
    // Probes lie at most half a cell apart. A length of 1 with cells of 0.25 gives 8 steps, of
    // which 1 to 7 are tested here, since both ends were checked above.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (m_Solid.cs * 0.5f))));
    for (int i = 1; i < steps; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        if (!ColumnClear(a.x + (b.x - a.x) * t, a.z + (b.z - a.z) * t, top + lowOffset, top + height))
        {
            return false;
        }
    }
    return true;
}

bool NavLinkGenerator::Walkable(unsigned int from, const glm::vec3& start, unsigned int to,
                                const glm::vec3& end)
{
    int count = 0;
    const dtStatus status =
        m_Query.findPath(from, to, &start.x, &end.x, &m_Filter, m_PathBuffer.data(), &count, MaxWalkPolygons);
    // Detour also reports success for a partial path, when the target is unreachable or the buffer
    // is full. Its last polygon is then not the target, so there is no walk and the jump is kept.
    if (dtStatusFailed(status) || count == 0 || m_PathBuffer[count - 1] != to)
    {
        return false;
    }
    int corners = 0;
    if (dtStatusFailed(m_Query.findStraightPath(&start.x, &end.x, m_PathBuffer.data(), count,
                                                m_StraightBuffer.data(), nullptr, nullptr, &corners,
                                                MaxStraightCorners)))
    {
        return false;
    }
    const float straight = glm::distance(start, end);
    float walk = 0.0f;
    for (int i = 1; i < corners; ++i)
    {
        const float* p = &m_StraightBuffer[(i - 1) * 3];
        const float* q = &m_StraightBuffer[i * 3];
        walk += std::sqrt((q[0] - p[0]) * (q[0] - p[0]) + (q[1] - p[1]) * (q[1] - p[1]) +
                          (q[2] - p[2]) * (q[2] - p[2]));
        // Stops as soon as the walk is too long to replace the jump: for ends 2 apart, 6 or more.
        if (walk >= straight * WalkDetourFactor)
        {
            return false;
        }
    }
    // A path cut short by the corner limit is long enough to be worth the jump.
    return corners < MaxStraightCorners;
}

bool NavLinkGenerator::Duplicate(NavLinkKind kind, const glm::vec3& start, const glm::vec3& end) const
{
    // The first link found wins, so the result depends on sampling order. Links of different kinds
    // never displace each other.
    for (const NavLink& link : m_Found)
    {
        if (link.Kind == kind && glm::distance(link.Start, start) < DuplicateStartDistance &&
            glm::distance(link.End, end) < DuplicateEndDistance)
        {
            return true;
        }
    }
    return false;
}

} // namespace Engine
