/*
 * Builds a navigation mesh straight from a map's layout, without a scene, and probes it with the
 * points the layout declares. A failed build ends the check with one warning, because the later
 * probes need the mesh. Otherwise spawn points, link ends and finish points are tested in that
 * order, and each problem is appended to the caller's lists under its field and index.
 */
#include "game/Maps/MapNavigationCheck.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSource.h"
#include "game/Maps/LavaMapFile.h"
#include "game/Maps/MapNavigation.h"

#include <cmath>
#include <memory>

namespace
{

// A spawn point stands on the mesh when the mesh lies this close to it (the mesh keeps a margin
// from rims and lies a little above the floor).
constexpr float SpawnReach = 1.0f;

std::string Index(const char* field, size_t i)
{
    return std::string(field) + "[" + std::to_string(i) + "]";
}

} // namespace

void MapNavigationCheck::Check(const LavaMapFile& map, std::vector<std::string>& errors,
                               std::vector<std::string>& warnings)
{
    const MapLayout& layout = map.Layout();
    const Engine::NavMeshBuildSettings settings = MapNavigation::Settings();
    std::string problem;
    std::unique_ptr<Engine::NavMesh> mesh =
        Engine::NavMesh::Build(MapNavigation::SourceOf(layout), settings, problem);
    if (!mesh)
    {
        warnings.push_back("geometry: yields no navigation mesh, so the bots will stand still (" + problem + ")");
        return;
    }
    glm::vec3 hit;
    for (size_t i = 0; i < layout.SpawnPoints.size(); ++i)
    {
        if (!mesh->SamplePosition(layout.SpawnPoints[i].Position, SpawnReach, hit))
        {
            warnings.push_back(Index("spawnPoints", i) + ": off the navigation mesh; a bot spawned here stands still");
        }
    }
    // A hand-placed end lies on a rim, which the mesh keeps its margin from.
    const float erosion = std::ceil(settings.AgentRadius / settings.CellSize) * settings.CellSize;
    // With a radius of 0.5, cells of 0.2 and a climb of 0.4, the radius rounds up to 3 cells, 0.6,
    // and the reach is 0.6 + 0.4 + 0.4 = 1.4.
    const float linkReach = erosion + 2.0f * settings.CellSize + settings.AgentMaxClimb;
    for (size_t i = 0; i < layout.NavLinks.size(); ++i)
    {
        const MapLayout::NavLink& link = layout.NavLinks[i];
        for (auto [end, name] : {std::pair{link.Start, "start"}, std::pair{link.End, "end"}})
        {
            if (!mesh->SamplePosition(end, linkReach, hit))
            {
                errors.push_back(Index("navLinks", i) + "." + name + ": not on the navigation mesh");
            }
        }
    }
    // With no player spawn there is no start to search from, and the loop below would report each
    // finish point as unreachable.
    if (layout.PlayerSpawnPoints.empty())
    {
        return;
    }
    for (size_t i = 0; i < layout.FinishPoints.size(); ++i)
    {
        bool reached = false;
        for (const MapLayout::Point& spawn : layout.PlayerSpawnPoints)
        {
            // One spawn with a path is enough; once it is found, the short circuit skips the
            // remaining path searches.
            reached = reached || mesh->HasPath(spawn.Position, layout.FinishPoints[i].Position);
        }
        if (!reached)
        {
            errors.push_back(Index("finishPoints", i) + ": no path leads here from the player's spawn point");
        }
    }
}
