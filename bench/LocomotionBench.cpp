// One character's physics step (handler, abilities when the template has them, locomotion) with
// 6, 64 and 256 characters on one floor box, and on a level of 400 blocks of uneven height, reported
// per character.

#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Template.h"
#include "app/ContentTypes.h"
#include "game/Templates/GameTemplates.h"
#include "kitbase/Singletons/KitbaseDomain.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

// A 20 x 20 grid of 2 m blocks, 1 to 1.75 m high in quarter steps, under the 32 x 32 m the
// characters stand on.
void BuildBlocks()
{
    Engine::SceneObject& root = Engine::SceneObject::Create("Level");
    for (int x = 0; x < 20; ++x)
    {
        for (int z = 0; z < 20; ++z)
        {
            Engine::SceneObject& block = Engine::SceneObject::Create("Block", root.GetTransform());
            // The remainder runs from 0 to 3, so x = 1, z = 0 gives 7 % 4 = 3 and a height of 1.75
            // m.
            const float height = 1.0f + static_cast<float>((x * 7 + z * 3) % 4) * 0.25f;
            // Half the height minus one puts every underside at y = -1, so the tops vary from 0 to
            // 0.75. Centres run from -4 to 34 on both axes, which leaves a margin around the
            // characters.
            block.GetTransform().SetPosition({x * 2.0f - 4.0f, height * 0.5f - 1.0f, z * 2.0f - 4.0f});
            block.AddComponent<Engine::BoxCollider>(glm::vec3(2.0f, height, 2.0f));
        }
    }
}

void BuildFloor()
{
    Engine::SceneObject& floor = Engine::SceneObject::Create("Floor");
    // The box is 1 m thick, so lowering its centre by half puts the top at y = 0, the height the
    // flat run spawns at.
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<Engine::BoxCollider>(glm::vec3(400.0f, 1.0f, 400.0f));
}

void RunLocomotionStep(benchmark::State& state, void (*buildLevel)(), float spawnHeight)
{
    // Cleared again at the end; the inner block makes sure the runtime is destroyed before that
    // second reset.
    Kitbase::KitbaseDomain::Reset();
    const int count = static_cast<int>(state.range(0));
    {
        auto runtime = std::make_unique<Engine::Runtime>();
        Engine::Resources& resources = runtime->GetResources();
        App::ContentTypes::Register(resources);
        GameTemplates::Register(resources);
        std::vector<std::string> errors;
        resources.LoadDirectory(std::string(MS_SOURCE_CONTENT_DIR), errors);
        buildLevel();
        const auto* bot = resources.Load<Engine::Template>(GameTemplates::BotCharacter);
        for (int i = 0; i < count; ++i)
        {
            // Sixteen to a row, 2 m apart: six characters form one row up to x = 10, and 256 fill
            // a square whose last one stands at x = 30, z = 30.
            const glm::vec3 position(static_cast<float>(i % 16) * 2.0f, spawnHeight,
                                     static_cast<float>(i / 16) * 2.0f);
            bot->Instantiate(position, Engine::Math::Identity);
        }
        for (int i = 0; i < 50; ++i)
        {
            runtime->RunFrame(1.0 / 50.0); // settle and warm up
        }
        for (auto _ : state)
        {
            runtime->RunFrame(1.0 / 50.0);
        }
        // The rate is character steps per second, and inverting it gives seconds per character
        // step: 100 iterations of 64 characters in 0.64 s are 10,000 a second, shown as 100
        // microseconds. Equal figures at every count would mean the cost grows linearly.
        state.counters["per_character"] =
            benchmark::Counter(static_cast<double>(state.iterations()) * count,
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    }
    Kitbase::KitbaseDomain::Reset();
}

void LocomotionStep(benchmark::State& state)
{
    RunLocomotionStep(state, &BuildFloor, 0.0f);
}

void LocomotionStepOnBlocks(benchmark::State& state)
{
    // The tallest block top is at 0.75, so spawning at 1 starts everybody above the blocks, to
    // drop onto them during the warm-up frames.
    RunLocomotionStep(state, &BuildBlocks, 1.0f);
}

BENCHMARK(LocomotionStep)->Arg(6)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(LocomotionStepOnBlocks)->Arg(6)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

} // namespace
