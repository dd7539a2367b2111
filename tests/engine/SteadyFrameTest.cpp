// Once a scene is running, a frame allocates nothing: updates, physics-step hooks, routine waits.

#include "AllocationCounter.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{

// Gives each per-frame hook some work. Both transform hooks change the transform on each frame, so
// the count covers movement as well as empty callbacks.
class Busy : public Component
{
public:
    int Frames = 0;

protected:
    void OnUpdate() override { GetTransform().Rotate({0.0f, 2.0f, 0.0f}); }
    void OnPhysicsStep() override { ++Frames; }
    void OnAfterFrame() override { GetTransform().SetPosition(GetTransform().Position() + glm::vec3(0.0f, 0.0f, 0.1f)); }
};

Routine Pulse(int& count)
{
    // Never returns, so the routine stays alive through the measured frames and keeps moving
    // between a timed wait and a next-frame wait.
    while (true)
    {
        co_await WaitSeconds{0.05f};
        co_await NextFrame{};
        ++count;
    }
}

TEST(SteadyFrameTest, ARunningSceneAllocatesNothingPerFrame)
{
    Runtime runtime;
    int pulses = 0;
    for (int i = 0; i < 50; ++i)
    {
        SceneObject& object = SceneObject::Create("busy");
        object.AddComponent<Busy>().StartRoutine(Pulse(pulses));
        SceneObject::Create("child", object.GetTransform()).AddComponent<Busy>();
    }
    // Warm-up frames come before the scope opens, so allocations made while the scene starts are
    // not counted.
    for (int i = 0; i < 5; ++i)
    {
        runtime.RunFrame(1.0 / 60.0);
    }
    AllocationCounter::Scope scope;
    for (int i = 0; i < 120; ++i)
    {
        runtime.RunFrame(1.0 / 60.0);
    }
    EXPECT_EQ(scope.Allocations(), 0u);
    // Proves the routines ran during the count. 0.05 s is three frames and NextFrame adds another,
    // so the five warm-up frames allow at most one pulse from each of the 50 routines.
    EXPECT_GT(pulses, 50);
}

TEST(SteadyFrameTest, TogglingAHierarchyActiveAllocatesNothingOnceWarm)
{
    Runtime runtime;
    SceneObject& pooled = SceneObject::Create("pooled");
    pooled.AddComponent<Busy>();
    SceneObject::Create("child", pooled.GetTransform()).AddComponent<Busy>();
    runtime.RunFrame(1.0 / 60.0);
    // One full off-and-on cycle before the scope opens, so first-time costs of toggling stay out
    // of the count.
    pooled.SetActive(false);
    pooled.SetActive(true);
    AllocationCounter::Scope scope;
    for (int i = 0; i < 60; ++i)
    {
        // Odd passes activate and even ones deactivate. The last pass is i = 59, so the object
        // ends active, as the final check expects.
        pooled.SetActive(i % 2 == 1);
        runtime.RunFrame(1.0 / 60.0);
    }
    EXPECT_EQ(scope.Allocations(), 0u);
    EXPECT_TRUE(pooled.ActiveInHierarchy());
}

} // namespace
