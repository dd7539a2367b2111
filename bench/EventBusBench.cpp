// One event-bus raise with 1, 10 and 100 subscribers, global and per-object, and the allocations a
// raise makes (the goal is zero).

#include "AllocationCounter.h"
#include "engine/runtime/Runtime.h"
#include "kitbase/Events/EventHandler.h"
#include "kitbase/Singletons/KitbaseDomain.h"

#include <benchmark/benchmark.h>
#include <glm/vec3.hpp>
#include <vector>

namespace
{

// Measures what one raise on the event bus costs as the number of subscribers grows, for a global
// event and for one tied to a scene object. Both benchmarks subscribe Listener components before
// the timed loop, then raise the event once per iteration inside an allocation scope. The sums
// divided by the raises become the reported counter. The domain is reset before the setup and
// after the counter is stored, so a run's subscriptions do not carry over into the next.
class Listener : public Engine::Component
{
public:
    void OnPing() { ++Calls; }
    // Reads one number from each vector, so both arguments are used: with the position and force
    // raised below, every call adds 1 + 5 = 6.
    void OnDeath(glm::vec3 position, glm::vec3 force, Engine::SceneObject*) { Sum += position.x + force.y; }

    int Calls = 0;
    float Sum = 0.0f;
};

// The template arguments are the payload types, and the bound Action and the values given to
// Execute have to follow the same list.
constexpr Kitbase::EventName<> Ping{"OnMatchStarted"};
constexpr Kitbase::EventName<glm::vec3, glm::vec3, Engine::SceneObject*> Death{"OnCharacterDeath"};

void BM_GlobalRaise(benchmark::State& state)
{
    Kitbase::KitbaseDomain::Reset();
    Engine::Runtime runtime;
    const int subscribers = static_cast<int>(state.range(0));
    for (int i = 0; i < subscribers; ++i)
    {
        Listener& listener = Engine::SceneObject::Create("listener").AddComponent<Listener>();
        // Binding takes the listener's address, so the component has to outlive the raises; its
        // scene object keeps it until after the loop.
        Kitbase::EventHandler::Subscribe(Ping, Kitbase::Action<>::Bind(&listener, &Listener::OnPing));
    }
    uint64_t allocations = 0;
    uint64_t raises = 0;
    for (auto _ : state)
    {
        AllocationCounter::Scope scope;
        Kitbase::EventHandler::Execute(Ping);
        allocations += scope.Allocations();
        ++raises;
    }
    state.counters["allocs_per_raise"] = static_cast<double>(allocations) / static_cast<double>(raises);
    Kitbase::KitbaseDomain::Reset();
}

void BM_PerObjectRaise(benchmark::State& state)
{
    Kitbase::KitbaseDomain::Reset();
    Engine::Runtime runtime;
    Engine::SceneObject& character = Engine::SceneObject::Create("character");
    // Other characters' tables, so the owner lookup is not alone.
    for (int i = 0; i < 16; ++i)
    {
        Engine::SceneObject& other = Engine::SceneObject::Create("other");
        Listener& listener = other.AddComponent<Listener>();
        Kitbase::EventHandler::Subscribe(other, Death, Kitbase::Action<glm::vec3, glm::vec3, Engine::SceneObject*>::Bind(
                                                           &listener, &Listener::OnDeath));
    }
    const int subscribers = static_cast<int>(state.range(0));
    for (int i = 0; i < subscribers; ++i)
    {
        // All the listeners sit on the one character as separate components, so each subscription
        // has its own target while the owner stays the same.
        Listener& listener = character.AddComponent<Listener>();
        Kitbase::EventHandler::Subscribe(character, Death,
                                         Kitbase::Action<glm::vec3, glm::vec3, Engine::SceneObject*>::Bind(
                                             &listener, &Listener::OnDeath));
    }
    uint64_t allocations = 0;
    uint64_t raises = 0;
    const glm::vec3 position(1.0f, 2.0f, 3.0f);
    const glm::vec3 force(0.0f, 5.0f, 0.0f);
    for (auto _ : state)
    {
        AllocationCounter::Scope scope;
        // The null object is fine here because OnDeath leaves that parameter unnamed and never
        // reads it.
        Kitbase::EventHandler::Execute(character, Death, position, force, nullptr);
        allocations += scope.Allocations();
        ++raises;
    }
    state.counters["allocs_per_raise"] = static_cast<double>(allocations) / static_cast<double>(raises);
    Kitbase::KitbaseDomain::Reset();
}

BENCHMARK(BM_GlobalRaise)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_PerObjectRaise)->Arg(1)->Arg(10)->Arg(100);

} // namespace
