// Navigation on each shipped map: building its mesh from the map's pieces (target: under 300 ms),
// loading the cached mesh instead, and one path query from a player spawn to a finish point.

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/runtime/Runtime.h"
#include "game/Maps/LavaMapFile.h"
#include "game/Maps/MapNavigation.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace
{

// The benchmark argument indexes this list, so its order and length must match the DenseRange
// calls at the end of the file.
const char* const ShippedMaps[] = {"SpiralTower", "SkyIslands", "CliffFace"};

struct MapSource
{
    std::unique_ptr<LavaMapFile> Map;
    Engine::NavMeshSource Source;
    Engine::NavMeshBuildSettings Settings;
};

// The map's solid pieces as world triangles, the way the scene's colliders hold them.
bool ReadMap(int index, MapSource& out, benchmark::State& state)
{
    const std::string name = ShippedMaps[index];
    const auto file = std::filesystem::path(MS_SOURCE_CONTENT_DIR) / "maps" / (name + ".json");
    std::vector<std::string> errors;
    out.Map = LavaMapFile::ReadFile(file, errors);
    if (!out.Map)
    {
        // SkipWithError only marks the run as failed and does not leave the function. The false
        // result is what makes the callers return before they use the empty Map.
        state.SkipWithError(("cannot read " + file.string()).c_str());
        return false;
    }
    out.Source = MapNavigation::SourceOf(out.Map->Layout());
    out.Settings = MapNavigation::Settings();
    return true;
}

std::string Label(const MapSource& map, const Engine::NavMesh& mesh)
{
    size_t generated = 0;
    for (const Engine::NavLink& link : mesh.Links())
    {
        // Links without the Generated flag are reported as map links: with 12 links of which 9 are
        // generated, the label reads "9 generated + 3 map links".
        generated += link.Generated ? 1 : 0;
    }
    return map.Map->SceneName() + ", " + std::to_string(map.Source.Indices.size() / 3) + " triangles, " +
           std::to_string(mesh.PolygonCount()) + " polygons, " + std::to_string(generated) + " generated + " +
           std::to_string(mesh.Links().size() - generated) + " map links";
}

void BuildNavMesh(benchmark::State& state)
{
    Engine::Runtime runtime;
    MapSource map;
    if (!ReadMap(static_cast<int>(state.range(0)), map, state))
    {
        return;
    }
    // Declared outside the loop so that the last mesh is still there for the label. From the
    // second iteration on, the assignment also destroys the previous mesh, and that time is part
    // of the measurement.
    std::unique_ptr<Engine::NavMesh> mesh;
    for (auto _ : state)
    {
        std::string error;
        mesh = Engine::NavMesh::Build(map.Source, map.Settings, error);
        if (!mesh)
        {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.SetLabel(Label(map, *mesh));
}

void LoadCachedNavMesh(benchmark::State& state)
{
    Engine::Runtime runtime;
    MapSource map;
    if (!ReadMap(static_cast<int>(state.range(0)), map, state))
    {
        return;
    }
    std::string error;
    auto built = Engine::NavMesh::Build(map.Source, map.Settings, error);
    // The process id in the name keeps benchmark processes running at the same time from
    // overwriting each other's file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("ms-bench-" + std::to_string(getpid()) + "-" + map.Map->SceneName() + ".navmesh");
    // Building and saving happen once, before the timed loop. Save and Load are given the same
    // number, 42.
    if (!built || !built->Save(file, 42, error))
    {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state)
    {
        auto loaded = Engine::NavMesh::Load(file, 42);
        if (!loaded)
        {
            state.SkipWithError("the cache did not load");
            // Leaves the loop instead of returning, so that the temporary file is still removed
            // below.
            break;
        }
        benchmark::DoNotOptimize(loaded.get());
    }
    // The size has to be read before the file is removed. The division drops the remainder, so
    // 2047 bytes show as 1 KiB.
    state.SetLabel(map.Map->SceneName() + ", " + std::to_string(std::filesystem::file_size(file) / 1024) +
                   " KiB");
    std::filesystem::remove(file);
}

void PathAcrossMap(benchmark::State& state)
{
    Engine::Runtime runtime;
    MapSource map;
    if (!ReadMap(static_cast<int>(state.range(0)), map, state))
    {
        return;
    }
    std::string error;
    auto mesh = Engine::NavMesh::Build(map.Source, map.Settings, error);
    const MapLayout& layout = map.Map->Layout();
    // Both lists must hold a point before front() is called on them below.
    if (!mesh || layout.PlayerSpawnPoints.empty() || layout.FinishPoints.empty())
    {
        state.SkipWithError(mesh ? "the map has no spawn or finish point" : error.c_str());
        return;
    }
    const glm::vec3 from = layout.PlayerSpawnPoints.front().Position;
    const glm::vec3 to = layout.FinishPoints.front().Position;
    float length = 0.0f;
    for (auto _ : state)
    {
        length = mesh->PathLength(from, to);
        benchmark::DoNotOptimize(length);
    }
    // A negative length means that no path was found; a length of zero still counts as a path.
    state.SetLabel(map.Map->SceneName() +
                   (length >= 0.0f ? ", path " + std::to_string(length) + " m" : ", no path"));
}

} // namespace

// DenseRange includes both ends, so 0 to 2 runs each of the three maps once.
BENCHMARK(BuildNavMesh)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadCachedNavMesh)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(PathAcrossMap)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
