/*
 * Judges a lava map and words each problem by field and index. Check tests the data, the lava's
 * heights and the room at each point, casting rays against a MapGeometry built from the layout.
 * ReadChecked reads a file, runs Check, then the navigation check if nothing was found, and
 * returns the map only when no problem remains. Warnings are kept apart and never hold a map back.
 */
#include "game/Maps/MapChecker.h"

#include "game/Maps/LavaMapFile.h"
#include "game/Maps/MapGeometry.h"
#include "game/Maps/MapNavigationCheck.h"

#include <cstdio>

namespace
{
constexpr glm::vec3 Down{0.0f, -1.0f, 0.0f};
constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};
// Rays start this far above a point, so that ground at exactly the point's height is hit rather
// than missed.
constexpr float RayLift = MapChecker::PointLift;

std::string Field(const char* list, size_t index)
{
    return std::string(list) + "[" + std::to_string(index) + "]";
}

std::string Metres(float value)
{
    char text[32];
    // A huge value is cut off at 31 characters instead of overrunning the buffer.
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

void CheckStanding(const MapGeometry& geometry, const std::vector<MapLayout::Point>& points, const char* list,
                   float lavaStart, std::vector<std::string>& problems)
{
    for (size_t i = 0; i < points.size(); ++i)
    {
        const glm::vec3& position = points[i].Position;
        // The lift is added to the length, so GroundReach counts from the point itself and not
        // from the raised start.
        if (!geometry.Raycast(position + Up * RayLift, Down, RayLift + MapChecker::GroundReach))
        {
            problems.push_back(Field(list, i) + ": no ground within " + Metres(MapChecker::GroundReach) +
                               " m below (" + Metres(position.x) + ", " + Metres(position.y) + ", " +
                               Metres(position.z) + ")");
        }
        else if (geometry.Raycast(position + Up * RayLift, Up, MapChecker::Headroom - RayLift))
        {
            problems.push_back(Field(list, i) + ": less than " + Metres(MapChecker::Headroom) +
                               " m of room above it");
        }
        // Separate from the tests above, so one point can bring two problems. A point level with
        // the lava's start is already too low.
        if (position.y <= lavaStart)
        {
            problems.push_back(Field(list, i) + ": lies below the lava's start (y " + Metres(lavaStart) + ")");
        }
    }
}

void CheckPointsPresent(const MapLayout& layout, std::vector<std::string>& problems)
{
    if (layout.PlayerSpawnPoints.empty())
    {
        problems.push_back("playerSpawnPoints: the map needs a spawn point for the player");
    }
    if (layout.SpawnPoints.empty())
    {
        problems.push_back("spawnPoints: the map needs spawn points for the bots");
    }
    if (layout.FinishPoints.empty())
    {
        problems.push_back("finishPoints: the map needs at least one finish point");
    }
}

void CheckLava(const MapLayout& layout, std::vector<std::string>& problems)
{
    float start = layout.LavaSpawnPoint.Position.y;
    float end = layout.LavaEndPoint.y;
    // Equal heights are refused too, since the lava would not rise at all.
    if (end <= start)
    {
        problems.push_back("lava.end: must lie above lava.spawn (y " + Metres(end) + " against " + Metres(start) + ")");
    }
    for (size_t i = 0; i < layout.FinishPoints.size(); ++i)
    {
        // With the lava ending at 20, a finish point at 20 is reported and one at 20.5 passes.
        if (layout.FinishPoints[i].Position.y <= end)
        {
            problems.push_back(Field("finishPoints", i) + ": must lie above lava.end (y " +
                               Metres(layout.FinishPoints[i].Position.y) + " against " + Metres(end) + ")");
        }
    }
}
} // namespace

std::vector<std::string> MapChecker::Check(const LavaMapFile& map)
{
    std::vector<std::string> problems;
    const MapLayout& layout = map.Layout();
    if (map.LavaMovementDuration() <= 0)
    {
        problems.push_back("lavaDuration: must be above 0");
    }
    // No finding ends the check early, so the author of a map sees all of these problems in one
    // run.
    if (layout.Geometry.empty())
    {
        problems.push_back("geometry: the map has nothing to stand on");
    }
    CheckPointsPresent(layout, problems);
    CheckLava(layout, problems);
    MapGeometry geometry(layout);
    float lavaStart = layout.LavaSpawnPoint.Position.y;
    CheckStanding(geometry, layout.PlayerSpawnPoints, "playerSpawnPoints", lavaStart, problems);
    CheckStanding(geometry, layout.SpawnPoints, "spawnPoints", lavaStart, problems);
    CheckStanding(geometry, layout.FinishPoints, "finishPoints", lavaStart, problems);
    return problems;
}

std::vector<std::string> MapChecker::PieceWarnings(const LavaMapFile& map)
{
    std::vector<std::string> warnings;
    const std::vector<size_t> samePlace = MapGeometry::SamePlaceAs(map.Layout());
    for (size_t i = 0; i < samePlace.size(); ++i)
    {
        // Each entry holds the index of the piece it coincides with, its own if there is none. A
        // result of 0, 1, 0 gives one warning, that geometry[2] lies on geometry[0].
        if (samePlace[i] != i)
        {
            warnings.push_back(Field("geometry", i) + ": lies exactly on " + Field("geometry", samePlace[i]) +
                               " (same shape, size, position and rotation)");
        }
    }
    return warnings;
}

std::vector<std::string> MapChecker::Warnings(const LavaMapFile& map)
{
    std::vector<std::string> warnings = PieceWarnings(map);
    // Filled by the navigation check but not returned; ReadChecked is the call that reports these
    // as problems.
    std::vector<std::string> errors;
    MapNavigationCheck::Check(map, errors, warnings);
    return warnings;
}

std::vector<std::string> MapChecker::CheckFile(const std::filesystem::path& file)
{
    std::vector<std::string> problems;
    // The returned map is dropped, as only the list of problems is wanted.
    ReadChecked(file, problems);
    return problems;
}

std::unique_ptr<LavaMapFile> MapChecker::ReadChecked(const std::filesystem::path& file,
                                                     std::vector<std::string>& problems,
                                                     std::vector<std::string>* warnings)
{
    // ReadFile puts the file's name into its own messages, so only those in found get it below.
    std::unique_ptr<LavaMapFile> map = LavaMapFile::ReadFile(file, problems);
    if (!map)
    {
        return nullptr;
    }
    std::vector<std::string> found = Check(*map);
    if (found.empty())
    {
        // Only a map sound in every other way is worth the navigation mesh's build, and it is built
        // once for the problems and the warnings both.
        std::vector<std::string> navigationWarnings;
        // Navigation errors join found, so they too keep the map from being returned.
        MapNavigationCheck::Check(*map, found, navigationWarnings);
        // The caller's list is replaced, not added to, and stays untouched if reading or Check
        // failed.
        if (warnings)
        {
            *warnings = PieceWarnings(*map);
            warnings->insert(warnings->end(), navigationWarnings.begin(), navigationWarnings.end());
        }
    }
    for (const std::string& problem : found)
    {
        problems.push_back(file.string() + ": " + problem);
    }
    // Decided by found alone, since problems may hold entries from the caller. The move is needed
    // because a conditional expression does not move a local by itself.
    return found.empty() ? std::move(map) : nullptr;
}
