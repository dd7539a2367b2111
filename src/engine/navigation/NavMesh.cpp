/*
 * Owns a single-tile Detour mesh with its query and filter, and answers nearest-point, path-length
 * and link questions on it. Build collects the source's links, optionally adds generated ones and
 * bakes them into the tile, while Load restores a tile from a cache file. Both end in Attach,
 * which must succeed before the other methods run, because they use the mesh and query unchecked.
 * A link is known by its index in m_Links; the tile's connections carry it as userId, so
 * m_LinkPolygons leads from link to polygon and LinkOfPolygon leads back.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavLinkGenerator.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshCacheFile.h"
#include "engine/navigation/NavMeshSource.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <utility>

namespace Engine
{

namespace
{

// Caps the nodes a path search may open. A search that runs out returns a partial path, which
// PathLength reports as no path.
constexpr int QueryNodes = 4096;
// Used as the capacity for both the polygons and the corners of a path.
constexpr int MaxPathPolygons = 1024;

// A name's position is its area index, so reordering these would change the meaning of indices
// held in links and tiles.
const char* const BuiltInAreas[] = {"Walkable", "Not Walkable", "Jump"};

bool Finite(const glm::vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The area index of a link's name, added after the known ones on first use; -1 past Detour's limit.
int AreaForLink(const NavLinkSource& link, std::vector<std::string>& names)
{
    // A link without an area name gets one from its kind. With just the three built-in names
    // present, a first "Ladder" becomes index 3, and later links with that name find 3 again.
    std::string name = link.Area;
    if (name.empty())
    {
        name = link.Kind == NavLinkKind::JumpAcross ? "Jump" : "Walkable";
    }
    const auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end())
    {
        return static_cast<int>(found - names.begin());
    }
    // Tested after the lookup, so known names still resolve when the table is full.
    if (names.size() >= DT_MAX_AREAS)
    {
        return -1;
    }
    names.push_back(name);
    return static_cast<int>(names.size() - 1);
}

} // namespace

NavMesh::NavMesh() = default;

NavMesh::~NavMesh()
{
    // The query refers to the mesh, so it goes first. Detour's free functions accept null, which
    // covers an object whose Attach failed early.
    dtFreeNavMeshQuery(m_Query);
    dtFreeNavMesh(m_NavMesh);
}

std::unique_ptr<NavMesh> NavMesh::Build(const NavMeshSource& source, const NavMeshBuildSettings& settings,
                                        std::string& error)
{
    std::unique_ptr<NavMesh> mesh(new NavMesh());
    mesh->m_Settings = settings;
    mesh->m_AreaNames.assign(std::begin(BuiltInAreas), std::end(BuiltInAreas));
    for (size_t i = 0; i < source.Links.size(); ++i)
    {
        const NavLinkSource& from = source.Links[i];
        // A NaN or infinite end is refused before any building starts, and the message gives the
        // link's index in the source.
        if (!Finite(from.Start) || !Finite(from.End))
        {
            error = "navigation link " + std::to_string(i) + " has an end that is not a finite position";
            return nullptr;
        }
        const int area = AreaForLink(from, mesh->m_AreaNames);
        if (area < 0)
        {
            error = "navigation link " + std::to_string(i) + " names area \"" + from.Area +
                    "\" past the limit of " + std::to_string(DT_MAX_AREAS) + " areas";
            return nullptr;
        }
        NavLink link;
        link.Start = from.Start;
        link.End = from.End;
        link.Kind = from.Kind;
        link.Area = area;
        link.Bidirectional = from.Bidirectional;
        // One entry is added per source link, in order, so the source's links keep their indices
        // and generated ones follow after them.
        mesh->m_Links.push_back(link);
    }

    NavMeshBuilder builder(settings);
    if (!builder.Build(source, error))
    {
        return nullptr;
    }
    unsigned char* data = nullptr;
    int size = 0;
    if (settings.GenerateLinks)
    {
        // Generation looks at the mesh as Recast made it: a walk that needs a link is not a walk.
        if (!builder.CreateTileData({}, data, size, error))
        {
            return nullptr;
        }
        dtNavMesh plain;
        // DT_TILE_FREE_DATA hands the buffer to the mesh only if init succeeds; after a failure it
        // still belongs to this function and must be freed here.
        if (dtStatusFailed(plain.init(data, size, DT_TILE_FREE_DATA)))
        {
            dtFree(data);
            error = "navigation mesh could not be made from its tile data";
            return nullptr;
        }
        // Declared after the mesh it refers to, so it is destroyed before it. Both are temporary
        // and end with this block.
        dtNavMeshQuery query;
        query.init(&plain, QueryNodes);
        dtQueryFilter filter;
        filter.setIncludeFlags(NavPolyFlags::Enabled);
        NavLinkGenerator(plain, query, filter, builder.Solid(), settings).Generate(mesh->m_Links);
    }
    // The tile is made anew, this time with all links in it. Attach runs only if that worked, and
    // it takes over the buffer whether or not it succeeds.
    if (!builder.CreateTileData(mesh->m_Links, data, size, error) || !mesh->Attach(data, size, error))
    {
        return nullptr;
    }
    return mesh;
}

bool NavMesh::Attach(unsigned char* data, int size, std::string& error)
{
    m_NavMesh = dtAllocNavMesh();
    // Until init succeeds the buffer is owned here; afterwards the mesh frees it, so the later
    // failure below must not.
    if (!m_NavMesh || dtStatusFailed(m_NavMesh->init(data, size, DT_TILE_FREE_DATA)))
    {
        dtFree(data);
        error = "navigation mesh could not be made from its tile data";
        return false;
    }
    m_Query = dtAllocNavMeshQuery();
    if (!m_Query || dtStatusFailed(m_Query->init(m_NavMesh, QueryNodes)))
    {
        error = "navigation query could not be made";
        return false;
    }
    m_Filter = std::make_unique<dtQueryFilter>();
    // A polygon is usable only with the Enabled flag set and NotWalkable clear. Clearing Enabled
    // is how SetLinkActive takes a link out of searches.
    m_Filter->setIncludeFlags(NavPolyFlags::Enabled);
    m_Filter->setExcludeFlags(NavPolyFlags::NotWalkable);

    // Zero is Detour's null reference and marks a link that has no polygon in the tile;
    // SetLinkActive and IsLinkActive test for it.
    m_LinkPolygons.assign(m_Links.size(), 0);
    // The const view is needed because Detour's non-const getTile is private.
    const dtMeshTile* tile = std::as_const(*m_NavMesh).getTile(0);
    const dtPolyRef base = m_NavMesh->getPolyRefBase(tile);
    for (int i = 0; i < tile->header->offMeshConCount; ++i)
    {
        const dtOffMeshConnection& connection = tile->offMeshCons[i];
        if (connection.userId < m_LinkPolygons.size())
        {
            m_LinkPolygons[connection.userId] = base | static_cast<dtPolyRef>(connection.poly);
        }
    }
    return true;
}

bool NavMesh::Save(const std::filesystem::path& file, uint64_t key, std::string& error) const
{
    const dtMeshTile* tile = std::as_const(*m_NavMesh).getTile(0);
    NavMeshCacheData data;
    data.Settings = m_Settings;
    data.AreaNames = m_AreaNames;
    data.Links = m_Links;
    // The raw tile bytes include the polygon flags as they are now, links turned off among them,
    // which is why Load turns links on again.
    data.Tile.assign(tile->data, tile->data + tile->dataSize);
    return NavMeshCacheFile::Write(file, key, data, error);
}

std::unique_ptr<NavMesh> NavMesh::Load(const std::filesystem::path& file, uint64_t key)
{
    NavMeshCacheData data;
    // Any failed read gives null without a message, and so do the failures further down.
    if (!NavMeshCacheFile::Read(file, key, data))
    {
        return nullptr;
    }
    std::unique_ptr<NavMesh> mesh(new NavMesh());
    mesh->m_Settings = data.Settings;
    mesh->m_AreaNames = std::move(data.AreaNames);
    mesh->m_Links = std::move(data.Links);
    // The mesh will release this buffer with dtFree, so it has to come from dtAlloc rather than
    // from the vector.
    auto* tile = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.Tile.size()), DT_ALLOC_PERM));
    if (!tile)
    {
        return nullptr;
    }
    std::memcpy(tile, data.Tile.data(), data.Tile.size());
    std::string error;
    if (!mesh->Attach(tile, static_cast<int>(data.Tile.size()), error))
    {
        return nullptr;
    }
    // A link turned off in the running game that saved the file is on again in a fresh mesh.
    for (size_t i = 0; i < mesh->m_Links.size(); ++i)
    {
        mesh->SetLinkActive(i, true);
    }
    return mesh;
}

int NavMesh::GetAreaFromName(const std::string& name) const
{
    // The position in the list is the area index; an unknown name gives -1.
    const auto found = std::find(m_AreaNames.begin(), m_AreaNames.end(), name);
    return found == m_AreaNames.end() ? -1 : static_cast<int>(found - m_AreaNames.begin());
}

size_t NavMesh::PolygonCount() const
{
    const dtMeshTile* tile = std::as_const(*m_NavMesh).getTile(0);
    // Detour stores each off-mesh connection as a polygon too: 120 polygons with 5 connections
    // make 115 of ground.
    return static_cast<size_t>(tile->header->polyCount - tile->header->offMeshConCount);
}

bool NavMesh::SamplePosition(const glm::vec3& position, float maxDistance, glm::vec3& hit, int area) const
{
    if (!Finite(position) || !std::isfinite(maxDistance) || maxDistance < 0.0f)
    {
        return false;
    }
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef best = 0;
    float nearest[3] = {0.0f, 0.0f, 0.0f};
    if (area == AllAreas)
    {
        if (dtStatusFailed(m_Query->findNearestPoly(&position.x, extents, m_Filter.get(), &best, nearest)))
        {
            return false;
        }
    }
    else
    {
        // The filter selects by flags, not by area, so a search for one area gathers the polygons
        // in the box and compares their areas and distances itself.
        constexpr int MaxPolygons = 256;
        dtPolyRef polygons[MaxPolygons];
        int count = 0;
        m_Query->queryPolygons(&position.x, extents, m_Filter.get(), polygons, &count, MaxPolygons);
        float bestDistance = INFINITY;
        for (int i = 0; i < count; ++i)
        {
            unsigned char polygonArea = 0;
            float closest[3];
            if (dtStatusFailed(m_NavMesh->getPolyArea(polygons[i], &polygonArea)) || polygonArea != area ||
                dtStatusFailed(m_Query->closestPointOnPoly(polygons[i], &position.x, closest, nullptr)))
            {
                continue;
            }
            const float distance = glm::distance(position, glm::vec3(closest[0], closest[1], closest[2]));
            if (distance < bestDistance)
            {
                bestDistance = distance;
                best = polygons[i];
                std::memcpy(nearest, closest, sizeof(nearest));
            }
        }
    }
    if (best == 0)
    {
        return false;
    }
    const glm::vec3 point(nearest[0], nearest[1], nearest[2]);
    // The search box reaches further at its corners than maxDistance: with 1, a point offset by
    // (0.9, 0, 0.9) is inside the box but about 1.27 away, and is refused. On failure hit is left
    // untouched.
    if (glm::distance(point, position) > maxDistance)
    {
        return false;
    }
    hit = point;
    return true;
}

bool NavMesh::HasPath(const glm::vec3& from, const glm::vec3& to) const
{
    // Zero is a valid length, for two equal points, so only the negative failure value means no
    // path.
    return PathLength(from, to) >= 0.0f;
}

float NavMesh::PathLength(const glm::vec3& from, const glm::vec3& to) const
{
    if (!Finite(from) || !Finite(to))
    {
        return -1.0f;
    }
    // Each end may be off the mesh by up to one agent height along each axis before it counts as
    // having no polygon.
    const float height = m_Settings.AgentHeight;
    const float extents[3] = {height, height, height};
    dtPolyRef start = 0;
    dtPolyRef end = 0;
    float startPoint[3];
    float endPoint[3];
    m_Query->findNearestPoly(&from.x, extents, m_Filter.get(), &start, startPoint);
    m_Query->findNearestPoly(&to.x, extents, m_Filter.get(), &end, endPoint);
    if (start == 0 || end == 0)
    {
        return -1.0f;
    }
    std::vector<dtPolyRef> path(MaxPathPolygons);
    int count = 0;
    // A partial path also counts as success in Detour, so the last polygon must be the one asked
    // for.
    if (dtStatusFailed(m_Query->findPath(start, end, startPoint, endPoint, m_Filter.get(), path.data(),
                                         &count, MaxPathPolygons)) ||
        count == 0 || path[count - 1] != end)
    {
        return -1.0f;
    }
    std::vector<float> corners(static_cast<size_t>(MaxPathPolygons) * 3);
    int cornerCount = 0;
    // Pulls the polygon corridor tight into corner points. Flags and references are not needed,
    // hence the nulls.
    if (dtStatusFailed(m_Query->findStraightPath(startPoint, endPoint, path.data(), count, corners.data(),
                                                 nullptr, nullptr, &cornerCount, MaxPathPolygons)))
    {
        return -1.0f;
    }
    float length = 0.0f;
    for (int i = 1; i < cornerCount; ++i)
    {
        const glm::vec3 a(corners[(i - 1) * 3], corners[(i - 1) * 3 + 1], corners[(i - 1) * 3 + 2]);
        const glm::vec3 b(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
        // Measured in three dimensions, so slopes count, and a link adds the straight distance
        // between its ends.
        length += glm::distance(a, b);
    }
    return length;
}

void NavMesh::SetLinkActive(size_t link, bool active)
{
    if (link >= m_LinkPolygons.size() || m_LinkPolygons[link] == 0)
    {
        return;
    }
    const auto polygon = static_cast<dtPolyRef>(m_LinkPolygons[link]);
    unsigned short flags = 0;
    if (dtStatusFailed(m_NavMesh->getPolyFlags(polygon, &flags)))
    {
        return;
    }
    // Only the Enabled bit changes. Searches made after this see the new state, since the filter
    // reads the flags in the mesh.
    flags = active ? static_cast<unsigned short>(flags | NavPolyFlags::Enabled)
                   : static_cast<unsigned short>(flags & ~NavPolyFlags::Enabled);
    m_NavMesh->setPolyFlags(polygon, flags);
}

bool NavMesh::IsLinkActive(size_t link) const
{
    if (link >= m_LinkPolygons.size() || m_LinkPolygons[link] == 0)
    {
        return false;
    }
    unsigned short flags = 0;
    // A link with an index out of range, or without a polygon, was already reported as inactive
    // above.
    return dtStatusSucceed(m_NavMesh->getPolyFlags(static_cast<dtPolyRef>(m_LinkPolygons[link]), &flags)) &&
           (flags & NavPolyFlags::Enabled) != 0;
}

int NavMesh::LinkOfPolygon(uint64_t polygonRef) const
{
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(m_NavMesh->getTileAndPolyByRef(static_cast<dtPolyRef>(polygonRef), &tile, &poly)) ||
        poly->getType() != DT_POLYTYPE_OFFMESH_CONNECTION)
    {
        return -1;
    }
    // Connection polygons follow the ground polygons, starting at offMeshBase: with a base of 100,
    // polygon 103 is connection 3. The link's index is then read from userId, since a connection's
    // place in the tile need not match it.
    const int index = static_cast<int>(poly - tile->polys) - tile->header->offMeshBase;
    if (index < 0 || index >= tile->header->offMeshConCount)
    {
        return -1;
    }
    const unsigned int link = tile->offMeshCons[index].userId;
    return link < m_Links.size() ? static_cast<int>(link) : -1;
}

} // namespace Engine
