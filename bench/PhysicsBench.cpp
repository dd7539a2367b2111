// Cost of the physics queries the characters make every step, and of one step with 6, 64 and 256
// capsule bodies walking in circles on a level of about 400 boxes.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Runtime.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

namespace
{

using namespace Engine;

// Walks a circle of about 2.4 m radius at 1.5 m/s, pressed lightly onto the blocks below, so it
// stays on the level and keeps meeting new blocks and neighbours however long it runs.
class BenchWalker : public Component
{
public:
    float Heading = 0.0f;
    float Turn = 0.0125f;

protected:
    void OnPhysicsStep() override
    {
        RigidBody& body = *GetComponent<RigidBody>();
        body.SetVelocity(glm::vec3(0.0f));
        Heading += Turn;
        const glm::vec3 step(std::cos(Heading) * 0.03f, -0.01f, std::sin(Heading) * 0.03f);
        body.MovePosition(body.Position() + step);
    }
};

// A 20 x 20 grid of 2 m blocks of varying height, plus capsules walking in circles above them.
struct Level
{
    explicit Level(int characters)
    {
        SceneObject& root = SceneObject::Create("level");
        for (int x = 0; x < 20; ++x)
        {
            for (int z = 0; z < 20; ++z)
            {
                SceneObject& block = SceneObject::Create("block", root.GetTransform());
                float height = 1.0f + static_cast<float>((x * 7 + z * 3) % 4) * 0.25f;
                block.GetTransform().SetPosition({x * 2.0f - 19.0f, height * 0.5f - 1.0f, z * 2.0f - 19.0f});
                block.AddComponent<BoxCollider>(glm::vec3(2.0f, height, 2.0f));
            }
        }
        for (int i = 0; i < characters; ++i)
        {
            SceneObject& character = SceneObject::Create("character");
            character.SetLayer(20);
            character.GetTransform().SetPosition(
                {static_cast<float>(i % 16) * 2.2f - 17.0f, 1.0f, static_cast<float>(i / 16) * 2.2f - 17.0f});
            character.AddComponent<CapsuleCollider>(0.4f, 1.8f, glm::vec3(0.0f, 0.9f, 0.0f));
            auto& body = character.AddComponent<RigidBody>();
            body.SetUseGravity(false);
            body.SetFreezeRotation(true);
            BenchWalker& walker = character.AddComponent<BenchWalker>();
            walker.Heading = static_cast<float>(i) * 0.7f;
            walker.Turn = i % 2 == 0 ? 0.0125f : -0.0125f;
        }
        // Long enough for the static level to settle.
        for (int i = 0; i < 100; ++i)
        {
            runtime.RunFrame(1.0 / 50.0);
        }
    }

    Runtime runtime;
};

// Walks a query's coordinate across the middle of the level, so successive queries meet different blocks.
float NextSample(float& at)
{
    at = at > 10.0f ? -10.0f : at + 0.37f;
    return at;
}

void BM_Raycast2m(benchmark::State& state)
{
    Level level(6);
    RaycastHit hit;
    float x = -10.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Physics::Raycast({NextSample(x), 1.5f, 0.3f}, {0, -1, 0}, 2.0f, hit));
    }
}
BENCHMARK(BM_Raycast2m);

void BM_Raycast100m(benchmark::State& state)
{
    Level level(6);
    RaycastHit hit;
    float z = -10.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Physics::Raycast({-40.0f, 0.2f, NextSample(z)}, {1, 0, 0.1f}, 100.0f, hit));
    }
}
BENCHMARK(BM_Raycast100m);

void BM_SphereCastGrounded(benchmark::State& state)
{
    Level level(6);
    RaycastHit hit;
    float x = -10.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Physics::SphereCast({NextSample(x), 1.0f, 0.3f}, 0.24f, {0, -1, 0}, 0.98f, hit,
                                                     Physics::AllLayers, QueryTriggers::Ignore));
    }
}
BENCHMARK(BM_SphereCastGrounded);

void BM_CapsuleCast(benchmark::State& state)
{
    Level level(6);
    RaycastHit hit;
    float x = -10.0f;
    for (auto _ : state)
    {
        const float at = NextSample(x);
        benchmark::DoNotOptimize(Physics::CapsuleCast({at, 1.6f, 0.3f}, {at, 2.6f, 0.3f}, 0.35f, {0, -1, 0}, 2.0f, hit));
    }
}
BENCHMARK(BM_CapsuleCast);

void BM_OverlapSphere(benchmark::State& state)
{
    Level level(6);
    Collider* results[5];
    float x = -10.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Physics::OverlapSphere({NextSample(x), 1.0f, 0.3f}, 1.0f, results, 5, 1u << 20));
    }
}
BENCHMARK(BM_OverlapSphere);

void BM_Step(benchmark::State& state)
{
    const int walkers = static_cast<int>(state.range(0));
    Level level(walkers);
    for (auto _ : state)
    {
        // One frame of one step: the walkers' moves, then the world's sync, simulation, write back,
        // triggers and contacts.
        level.runtime.RunFrame(1.0 / 50.0);
    }
    state.counters["per_body"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * walkers,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Step)->Arg(6)->Arg(64)->Arg(256);

} // namespace
