// Cost of the physics queries the characters make every step, and of one step with 6, 64 and 256
// walking capsule bodies on a level of about 400 boxes.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Runtime.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace
{

using namespace Engine;

class BenchWalker : public Component
{
public:
    glm::vec3 Step{0.0f};

protected:
    void OnPhysicsStep() override
    {
        RigidBody& body = *GetComponent<RigidBody>();
        body.SetVelocity(glm::vec3(0.0f));
        body.MovePosition(body.Position() + Step);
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
            character.AddComponent<BenchWalker>().Step = {0.03f * static_cast<float>(i % 3 - 1), -0.02f, 0.03f};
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
    Level level(static_cast<int>(state.range(0)));
    PhysicsWorld& world = PhysicsWorld::Get();
    for (auto _ : state)
    {
        // The world's own step: sync, simulate, write back, triggers and contacts.
        world.OnPhysicsStep(0.02f);
    }
}
BENCHMARK(BM_Step)->Arg(6)->Arg(64)->Arg(256);

} // namespace
