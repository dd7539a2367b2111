// A frame of six characters on a floor all using power-ups: each character starts every power-up it
// is not running and pushes whenever it may, so that starts, swings, pushes, hits and expiries all
// happen inside the measured frames. After a warm-up in which each power-up was used once, such a
// frame should allocate nothing (allocs_per_frame, the goal is 0).

#include "AllocationCounter.h"
#include "ShippedGame.h"
#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/BaseCharacter.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "framework/Character/FrameworkCharacter.h"
#include "framework/Powerups/PowerUp.h"
#include "game/Character/Abilities/PushCharacter.h"
#include "game/Templates/GameTemplates.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <vector>

namespace
{

struct Arena : ShippedGame
{
    Arena()
    {
        Engine::Resources& resources = runtime->GetResources();
        Engine::SceneObject::Create("Floor").AddComponent<Engine::BoxCollider>(glm::vec3(60.0f, 1.0f, 60.0f),
                                                                                glm::vec3(0.0f, -0.5f, 0.0f));
        // Close enough for every push and swing to find somebody.
        for (int i = 0; i < 6; ++i)
        {
            const char* name = i == 0 ? GameTemplates::PlayerCharacter : GameTemplates::BotCharacter;
            const float angle = 60.0f * static_cast<float>(i);
            const glm::vec3 position(1.6f * std::sin(glm::radians(angle)), 0.0f, 1.6f * std::cos(glm::radians(angle)));
            Engine::SceneObject& object = resources.Load<Engine::Template>(name)->Instantiate(
                position, Engine::Math::Euler(0.0f, angle + 180.0f, 0.0f));
            characters.push_back(object.GetComponent<Framework::Character::FrameworkCharacter>());
        }
    }

    // Every character starts what it is not running and pushes when it may; then one frame.
    void Frame()
    {
        for (Framework::Character::FrameworkCharacter* character : characters)
        {
            for (const auto& powerUp : character->PowerUps())
            {
                if (!powerUp->IsActive())
                {
                    character->TryStartPowerUp(powerUp.get());
                }
            }
            CharacterAbilities* abilities = character->BaseCharacter()->CharacterAbilities();
            abilities->TryStartAbility<PushCharacter>();
        }
        runtime->RunFrame(1.0 / 60.0);
    }

    std::vector<Framework::Character::FrameworkCharacter*> characters;
};

void BM_PowerUpFrame(benchmark::State& state)
{
    Arena arena;
    if (!arena.loaded)
    {
        state.SkipWithError("the shipped content did not load");
        return;
    }
    // Past the first use and the first expiry of every power-up (5 s each), twice over.
    for (int i = 0; i < 60 * 12; ++i)
    {
        arena.Frame();
    }
    uint64_t allocations = 0;
    uint64_t frames = 0;
    for (auto _ : state)
    {
        AllocationCounter::Scope scope;
        arena.Frame();
        allocations += scope.Allocations();
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

BENCHMARK(BM_PowerUpFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

} // namespace
