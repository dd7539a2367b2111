// Cost of ragdolls per physics step: one and six skins' bone bodies, jointed and colliding with each
// other, falling from standing onto a floor and tumbling into a heap (the first 2 s after a death).

#include "controller/Character/Skins/SkinRagdollBuilder.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace
{

using namespace Engine;

constexpr int StepsPerDrop = 100;

struct Heap
{
    explicit Heap(int ragdolls)
    {
        SceneObject& floor = SceneObject::Create("floor");
        floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<BoxCollider>(glm::vec3(40.0f, 1.0f, 40.0f));
        for (int i = 0; i < ragdolls; ++i)
        {
            SceneObject& skin = SceneObject::Create("skin");
            // Close enough that neighbours fall onto each other.
            skin.GetTransform().SetPosition({static_cast<float>(i % 3) * 0.7f, 0.0f, static_cast<float>(i / 3) * 0.7f});
            HumanoidRig::Build(skin.GetTransform());
            SkinRagdollBuilder::Build(skin.GetTransform());
            std::vector<RigidBody*> bodies;
            std::vector<Collider*> colliders;
            skin.GetComponentsInChildren(bodies, true);
            skin.GetComponentsInChildren(colliders, true);
            for (RigidBody* body : bodies)
            {
                body->SetKinematic(false);
                body->SetUseGravity(true);
                // A push at the chest, as a death by a blow would give.
                body->AddForceAtPosition({300.0f, 0.0f, 150.0f}, skin.GetTransform().Position() + glm::vec3(0, 1.3f, 0));
            }
            for (Collider* collider : colliders)
            {
                collider->SetEnabled(true);
            }
        }
    }

    Runtime runtime;
};

void BM_RagdollStep(benchmark::State& state)
{
    const int ragdolls = static_cast<int>(state.range(0));
    std::unique_ptr<Heap> heap;
    int step = StepsPerDrop;
    for (auto _ : state)
    {
        if (step == StepsPerDrop)
        {
            state.PauseTiming();
            heap.reset();
            heap = std::make_unique<Heap>(ragdolls);
            step = 0;
            state.ResumeTiming();
        }
        heap->runtime.RunFrame(1.0 / 50.0);
        ++step;
    }
    state.counters["ragdolls"] = static_cast<double>(ragdolls);
}
BENCHMARK(BM_RagdollStep)->Arg(1)->Arg(6)->Unit(benchmark::kMicrosecond);

} // namespace
