// Whole games without a window: a 30 s headless match on each shipped map with six characters, the
// player on autopilot and the bots climbing; and one 50 Hz frame of 6, 64 and 256 climbing bots on a
// terraced hill of 400 blocks, reported per bot (locomotion, abilities, navigation and their minds),
// with the same ground per bot at every count (room:1) or all on the hill sized for six (room:0).

#include "ShippedGame.h"
#include "app/AutopilotHook.h"
#include "app/HeadlessRunner.h"
#include "app/MainScene.h"
#include "controller/Character/BaseCharacter.h"
#include "controller/Modes/BaseModeData.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/Core/FrameworkModeData.h"
#include "framework/Core/GameMatch.h"
#include "framework/Maps/MapSequence.h"
#include "framework/Objects/PlayerSpawnPoint.h"
#include "game/Game/FinishPoint.h"
#include "game/Maps/LavaMap.h"
#include "game/Maps/LavaMapData.h"
#include "game/Maps/MapNavigation.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The shipped game, started in its main scene by the whole-match runs.
struct Game : ShippedGame
{
    ~Game() { autopilot.reset(); }

    bool StartMainScene(std::vector<std::string> maps)
    {
        App::MainScene::Register(*runtime, std::move(maps));
        return runtime->Scenes().LoadMainScene(App::MainScene::Name);
    }

    std::unique_ptr<App::AutopilotHook> autopilot;
};

void WholeMatch(benchmark::State& state)
{
    Game game;
    const auto* sequence = game.runtime->GetResources().Load<Framework::Maps::MapSequence>(
        Framework::Maps::MapSequence::ResourcePath);
    const size_t index = static_cast<size_t>(state.range(0));
    if (!game.loaded || !sequence || index >= sequence->Maps().size())
    {
        state.SkipWithError("the shipped content or its map sequence did not load");
        return;
    }
    const std::string map = sequence->Maps()[index];
    // The lava rises four times slower than shipped, so that the match runs its 30 s with everybody
    // climbing rather than ending when it catches the player.
    if (auto* lava = game.runtime->GetResources().Load<LavaMapData>(map))
    {
        lava->SetLavaMovementDuration(lava->LavaMovementDuration() * 4);
    }
    game.autopilot = std::make_unique<App::AutopilotHook>(*game.runtime, false);
    if (!game.StartMainScene({map}))
    {
        state.SkipWithError("the main scene did not load");
        return;
    }
    App::HeadlessRunner runner(*game.runtime, 30.0f);
    int matches = 0;
    int characters = 0;
    float gameSeconds = 0.0f;
    for (auto _ : state)
    {
        std::optional<App::MatchReport> report = runner.PlayMatch(++matches);
        if (!report)
        {
            state.SkipWithError("the match did not start");
            return;
        }
        characters = report->Characters;
        gameSeconds += report->Time;
    }
    state.SetLabel(map + ", " + std::to_string(characters) + " characters");
    state.counters["game_seconds"] = gameSeconds / static_cast<float>(std::max(matches, 1));
    // CPU time per character per second of game time.
    state.counters["per_character_second"] =
        benchmark::Counter(static_cast<double>(gameSeconds) * std::max(characters, 1),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(WholeMatch)->DenseRange(0, 2)->Iterations(2)->Unit(benchmark::kMillisecond);

// The hill: 20 x 20 blocks, each ring 0.3 m above the one outside it, a little uneven; the bots spawn
// spread around the foot and climb to the four finish points on the top. Its blocks are 4 m for six
// bots and wider in proportion for more, so that every count has the same ground per bot: on one hill
// sized for six, 256 bots would stand shoulder to shoulder and the crowd, not the cost of a bot, would
// grow. The level keeps its 400 blocks whatever the count.
int g_HillSpawns = 0;
bool g_HillRoom = true;

float HillScale()
{
    return g_HillRoom ? std::max(1.0f, std::sqrt(static_cast<float>(g_HillSpawns - 1) / 6.0f)) : 1.0f;
}

bool BuildHill(Engine::Scene&, std::string& error)
{
    const float scale = HillScale();
    const float side = 4.0f * scale;
    Engine::SceneObject& ground = Engine::SceneObject::Create("Hill");
    for (int x = 0; x < 20; ++x)
    {
        for (int z = 0; z < 20; ++z)
        {
            const int ring = static_cast<int>(std::max(std::abs(x - 9.5f), std::abs(z - 9.5f)));
            const float height =
                1.0f + static_cast<float>(9 - ring) * 0.3f + static_cast<float>((x * 7 + z * 3) % 3) * 0.05f;
            Engine::SceneObject& block = Engine::SceneObject::Create("Block", ground.GetTransform());
            block.GetTransform().SetPosition(
                {(x - 9.5f) * side, height * 0.5f - 1.0f, (z - 9.5f) * side});
            block.AddComponent<Engine::BoxCollider>(glm::vec3(side, height, side));
        }
    }
    Engine::NavMeshSource source;
    source.AddColliders(ground, ~0u);
    // The same number of cells whatever the hill's size: its blocks are plain boxes.
    Engine::NavMeshBuildSettings settings = MapNavigation::Settings();
    settings.CellSize *= scale;
    std::shared_ptr<Engine::NavMesh> mesh = Engine::NavMesh::Build(source, settings, error);
    if (!mesh)
    {
        return false;
    }
    Engine::SceneObject& map = Engine::SceneObject::Create("Map");
    map.AddComponent<Engine::NavMeshSurface>(std::move(mesh));
    Engine::SceneObject& spawns = Engine::SceneObject::Create("SpawnPoints", map.GetTransform());
    for (int i = 0; i < g_HillSpawns; ++i)
    {
        // Spread evenly around the two outer rings; on the crowded hill 1.2 m apart.
        const float ring = (i % 2 == 0 ? 37.0f : 33.0f) * scale;
        const int onRing = (g_HillSpawns + 1 - i % 2) / 2;
        const float along =
            g_HillRoom ? (static_cast<float>(i / 2) + (i % 2 == 0 ? 0.0f : 0.5f)) * 8.0f * ring /
                             static_cast<float>(std::max(onRing, 1))
                       : static_cast<float>(i / 2) * 1.2f * (i % 2 == 0 ? 1.0f : 1.12f);
        const float around = std::fmod(along, 4.0f * 2.0f * ring);
        const int edge = std::min(static_cast<int>(around / (2.0f * ring)), 3);
        const float t = std::fmod(around, 2.0f * ring) - ring;
        const glm::vec3 positions[] = {
            {t, 3.0f, -ring}, {ring, 3.0f, t}, {-t, 3.0f, ring}, {-ring, 3.0f, -t}};
        Engine::SceneObject& point = Engine::SceneObject::Create("Spawn", spawns.GetTransform());
        point.GetTransform().SetPosition(positions[edge]);
        if (i == 0)
        {
            point.AddComponent<Framework::PlayerSpawnPoint>();
        }
        else
        {
            point.AddComponent<SpawnPoint>();
        }
    }
    Engine::SceneObject& finishes = Engine::SceneObject::Create("FinishPoints", map.GetTransform());
    for (const glm::vec3 corner : {glm::vec3(-2.0f, 3.8f, -2.0f), glm::vec3(2.0f, 3.8f, -2.0f),
                                   glm::vec3(-2.0f, 3.8f, 2.0f), glm::vec3(2.0f, 3.8f, 2.0f)})
    {
        const glm::vec3 position(corner.x * scale, corner.y, corner.z * scale);
        Engine::SceneObject& point = Engine::SceneObject::Create("Finish", finishes.GetTransform());
        point.GetTransform().SetPosition(position);
        point.AddComponent<FinishPoint>();
    }
    Engine::SceneObject& lavaStart = Engine::SceneObject::Create("LavaSpawnPoint", map.GetTransform());
    lavaStart.GetTransform().SetPosition({0.0f, -30.0f, 0.0f});
    SpawnPoint& lavaSpawn = lavaStart.AddComponent<SpawnPoint>();
    Engine::SceneObject& lavaEnd = Engine::SceneObject::Create("LavaEndPoint", map.GetTransform());
    lavaEnd.GetTransform().SetPosition({0.0f, -20.0f, 0.0f});
    map.AddComponent<LavaMap>(&spawns, &finishes, &lavaSpawn, &lavaEnd);
    return true;
}

float MeanHeight(Framework::FrameworkManager& framework)
{
    float sum = 0.0f;
    int count = 0;
    for (const auto& character : framework.CurrentMatch()->Characters())
    {
        if (character)
        {
            sum += character->GetTransform().Position().y;
            ++count;
        }
    }
    return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

void BotStep(benchmark::State& state)
{
    const int bots = static_cast<int>(state.range(0));
    Game game;
    if (!game.loaded)
    {
        state.SkipWithError("the shipped content did not load");
        return;
    }
    g_HillSpawns = bots + 1;
    g_HillRoom = state.range(1) != 0;
    game.runtime->Scenes().RegisterScene("BenchHill", &BuildHill);
    auto data = std::make_unique<LavaMapData>();
    data->SetSceneName("BenchHill");
    // Long enough that the lava never decides the match while it is measured.
    data->SetLavaMovementDuration(600);
    game.runtime->GetResources().Register("Maps/BenchHill", std::move(data));
    auto* mode = dynamic_cast<Framework::FrameworkModeData*>(BaseModeData::LoadMode(0));
    if (!mode)
    {
        state.SkipWithError("no lava mode data");
        return;
    }
    mode->SetBotCount(bots);
    if (!game.StartMainScene({"Maps/BenchHill"}))
    {
        state.SkipWithError("the main scene did not load");
        return;
    }
    Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance();
    framework->StartGame();
    auto active = [framework] { return framework->CurrentMatch() && framework->CurrentMatch()->IsActive(); };
    for (int i = 0; i < 60 * 60 && !active(); ++i)
    {
        game.runtime->RunFrame(1.0 / 60.0);
    }
    if (!active())
    {
        state.SkipWithError("the match did not start");
        return;
    }
    // The bots stand about for a moment at the start; measure them once they are on their way.
    const float start = Engine::Time::Now();
    while (Engine::Time::Now() < start + 4.0f)
    {
        game.runtime->RunFrame(1.0 / 50.0);
    }
    const float before = MeanHeight(*framework);
    for (auto _ : state)
    {
        game.runtime->RunFrame(1.0 / 50.0);
    }
    char label[64];
    std::snprintf(label, sizeof label, "the characters rose %.2f m on average",
                  MeanHeight(*framework) - before);
    state.SetLabel(label);
    state.counters["per_bot"] = benchmark::Counter(static_cast<double>(state.iterations()) * bots,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BotStep)
    ->ArgNames({"bots", "room"})
    ->ArgsProduct({{6, 64, 256}, {1, 0}})
    ->Unit(benchmark::kMicrosecond)->Iterations(250);

} // namespace
