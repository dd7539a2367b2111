// The frame loop with 1,000 scene objects carrying three components each, and the allocations a
// steady-state frame makes (the goal is zero).

#include "AllocationCounter.h"
#include "engine/runtime/Runtime.h"
#include "engine/routines/Routine.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <glm/vec3.hpp>

namespace
{

// Runs whole frames over a populated scene and reports throughput and allocations per frame.
// PopulateScene gives every object one component for each of three callbacks, frame update,
// physics step and after-frame, so a frame dispatches all three kinds. A few separate objects run
// endless timer routines beside them.
class Spinner : public Engine::Component
{
protected:
    void OnUpdate() override { GetTransform().Rotate({0.0f, 1.0f, 0.0f}); }
};

class Drifter : public Engine::Component
{
protected:
    // World space matters because Spinner keeps turning the same object: a step along its own z
    // axis would curve round instead of running straight.
    void OnPhysicsStep() override { GetTransform().Translate({0.0f, 0.0f, 0.01f}, Engine::Space::World); }
};

class Watcher : public Engine::Component
{
public:
    float Total = 0.0f;

protected:
    void OnAfterFrame() override { Total += GetTransform().Position().z; }
};

class Ticker : public Engine::Component
{
public:
    int Ticks = 0;
};

// The coroutine keeps a reference to the ticker across its waits, so it is started on that same
// component. At 60 frames a second it wakes about every six frames.
Engine::Routine Tick(Ticker& ticker)
{
    while (true)
    {
        ++ticker.Ticks;
        co_await Engine::WaitSeconds{0.1f};
    }
}

void PopulateScene(int objects)
{
    for (int i = 0; i < objects; ++i)
    {
        Engine::SceneObject& object = Engine::SceneObject::Create("object");
        // Rows of 32, one metre apart: object 999 stands at x = 7, z = 31.
        object.GetTransform().SetPosition({static_cast<float>(i % 32), 0.0f, static_cast<float>(i / 32)});
        object.AddComponent<Spinner>();
        object.AddComponent<Drifter>();
        object.AddComponent<Watcher>();
    }
    // A few routines, as a match has (spawning, timers).
    for (int i = 0; i < 16; ++i)
    {
        Ticker& ticker = Engine::SceneObject::Create("ticker").AddComponent<Ticker>();
        ticker.StartRoutine(Tick(ticker));
    }
}

void BM_FrameLoop(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    Engine::Runtime runtime;
    PopulateScene(objects);
    // Ten frames are about 0.17 s, longer than the routines' 0.1 s wait, so first-time work and a
    // first wake-up fall outside the count.
    for (int i = 0; i < 10; ++i)
    {
        runtime.RunFrame(1.0 / 60.0);
    }
    uint64_t allocations = 0;
    uint64_t frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
    {
        AllocationCounter::Scope scope;
        runtime.RunFrame(1.0 / 60.0);
        allocations += scope.Allocations();
        ++frames;
    }
    double milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // Uses wall time and leaves the 16 tickers out of the object count: 1000 objects over 600
    // frames in 300 ms give 2000.
    state.counters["objects_per_ms"] = static_cast<double>(objects) * static_cast<double>(frames) / milliseconds;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}

BENCHMARK(BM_FrameLoop)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
