// Loading each shipped map: reading and checking its file, then loading its scene next to an empty
// main scene until the map is built and has had its first physics step (target: under 100 ms).

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "game/Maps/LavaMapFile.h"
#include "game/Maps/MapChecker.h"
#include "game/Maps/MapSceneBuilder.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace
{

const char* const ShippedMaps[] = {"SpiralTower", "SkyIslands", "CliffFace"};

void LoadMap(benchmark::State& state)
{
    const std::string name = ShippedMaps[state.range(0)];
    const std::filesystem::path file = std::filesystem::path(MS_SOURCE_CONTENT_DIR) / "maps" / (name + ".json");
    Engine::Runtime runtime;
    runtime.Scenes().RegisterScene("Game", [](Engine::Scene&, std::string&) { return true; });
    runtime.Scenes().LoadMainScene("Game");
    size_t objects = 0;
    for (auto _ : state)
    {
        std::vector<std::string> errors;
        std::unique_ptr<LavaMapFile> map = LavaMapFile::ReadFile(file, errors);
        if (!map || !MapChecker::Check(*map).empty())
        {
            state.SkipWithError("the map does not pass its check");
            return;
        }
        MapSceneBuilder::RegisterScene(runtime, *map);
        auto operation = runtime.Scenes().LoadSceneAsync(map->SceneName());
        // The scene loads over a few frames; each frame is a physics step.
        while (!operation->IsDone())
        {
            runtime.RunFrame(0.02);
        }
        runtime.RunFrame(0.02);
        objects = runtime.ObjectCount();
        state.PauseTiming();
        auto unload = runtime.Scenes().UnloadSceneAsync(*runtime.Scenes().GetSceneByName(map->SceneName()));
        while (!unload->IsDone())
        {
            runtime.RunFrame(0.02);
        }
        state.ResumeTiming();
    }
    state.SetLabel(name + ", " + std::to_string(objects) + " objects");
}

} // namespace

BENCHMARK(LoadMap)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
