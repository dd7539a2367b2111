#pragma once
// A navigation mesh built with Recast from a map's walkable triangles, queried with Detour: named
// areas, off-mesh links (from the source and generated along the mesh's edges), nearest-point and
// path queries, and a cache file that a later load reads instead of building again.

#include "engine/navigation/NavLinkKind.h"
#include "engine/navigation/NavMeshBuildSettings.h"

#include <cstdint>
#include <filesystem>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace Engine
{

struct NavMeshSource;

// One off-mesh link as built into the mesh.
struct NavLink
{
    glm::vec3 Start{0.0f};
    glm::vec3 End{0.0f};
    NavLinkKind Kind = NavLinkKind::Manual;
    int Area = 0;
    bool Bidirectional = false;
    // Generated along an edge rather than given by the source.
    bool Generated = false;
};

class NavMesh
{
public:
    // Built-in areas; a source's further area names get the indices after these, in order of first use.
    static constexpr int WalkableArea = 0;
    static constexpr int NotWalkableArea = 1;
    static constexpr int JumpArea = 2;
    static constexpr int AllAreas = -1;

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds the mesh; none, with the reason in error, when the geometry yields no walkable polygon.
    static std::unique_ptr<NavMesh> Build(const NavMeshSource& source, const NavMeshBuildSettings& settings,
                                          std::string& error);
    // Writes the built mesh under key (a hash of what it was built from, settings included).
    bool Save(const std::filesystem::path& file, uint64_t key, std::string& error) const;
    // The mesh stored under key; none when the file is missing, was stored under another key, or is
    // damaged in any way.
    static std::unique_ptr<NavMesh> Load(const std::filesystem::path& file, uint64_t key);

    const NavMeshBuildSettings& Settings() const { return m_Settings; }
    // The area index of a name ("Walkable", "Not Walkable", "Jump", or a source's own); -1 if unknown.
    int GetAreaFromName(const std::string& name) const;
    const std::vector<std::string>& AreaNames() const { return m_AreaNames; }
    const std::vector<NavLink>& Links() const { return m_Links; }
    size_t PolygonCount() const;

    // The nearest point of the mesh within maxDistance of position (over the given area, or all).
    bool SamplePosition(const glm::vec3& position, float maxDistance, glm::vec3& hit,
                        int area = AllAreas) const;
    // Whether a path on the mesh (links included) joins from and to; both are first placed on the
    // mesh within the agent's height.
    bool HasPath(const glm::vec3& from, const glm::vec3& to) const;
    // Length of the shortest path from and to (the straight-line corners summed), or a negative
    // number when there is none.
    float PathLength(const glm::vec3& from, const glm::vec3& to) const;

    // Turns a link off (or on again) for every agent; a turned-off link is never planned over.
    void SetLinkActive(size_t link, bool active);
    bool IsLinkActive(size_t link) const;

    // For the agents.
    dtNavMesh* Detour() const { return m_NavMesh; }
    dtNavMeshQuery* Query() const { return m_Query; }
    const dtQueryFilter& Filter() const { return *m_Filter; }
    // The link an off-mesh polygon reference belongs to, or -1.
    int LinkOfPolygon(uint64_t polygonRef) const;

private:
    NavMesh();
    // Takes over Detour tile data (freed with the mesh) and makes the query and the link table.
    bool Attach(unsigned char* data, int size, std::string& error);

    NavMeshBuildSettings m_Settings;
    std::vector<std::string> m_AreaNames;
    std::vector<NavLink> m_Links;
    // The off-mesh polygon of each link (0 when Detour found no mesh at its start).
    std::vector<uint64_t> m_LinkPolygons;
    dtNavMesh* m_NavMesh = nullptr;
    dtNavMeshQuery* m_Query = nullptr;
    std::unique_ptr<dtQueryFilter> m_Filter;
};

} // namespace Engine
