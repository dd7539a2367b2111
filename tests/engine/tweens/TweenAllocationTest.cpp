// Running tweens and animators cost no heap allocation per frame.

#include "AllocationCounter.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/BuiltinClips.h"
#include "engine/animation/HumanoidRig.h"
#include "engine/animation/IRootMotionReceiver.h"
#include "engine/runtime/Runtime.h"
#include "engine/tweens/Tweens.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{

// Two tests start a crowd of animations, run a few frames to get first-time work out of the way,
// then open an AllocationCounter scope and expect its count to stay 0 over many more frames.
// Checks on values, events and travel afterwards show that the animations really ran, since a
// runtime doing nothing would pass the count as well. Sink sits on the animated characters and
// gathers clip events and root motion for those checks.
class Sink : public Component, public IRootMotionReceiver
{
public:
    int Events = 0;
    glm::vec3 Travel{0.0f};
    void ExecuteEvent(std::string_view) override { ++Events; }
    void OnRootMotion(const glm::vec3& delta) override { Travel += delta; }
};

TEST(TweenAllocationTest, RunningTweensAllocateNothingPerFrame)
{
    Runtime runtime;
    float value = 0.0f;
    for (int i = 0; i < 40; ++i)
    {
        Transform& transform = SceneObject::Create("t").GetTransform();
        Tweens::Move(transform, {0.0f, 10.0f, 0.0f}, 5.0f).SetEase(Ease::Linear);
        Tweens::Scale(transform, glm::vec3(2.0f), 5.0f);
        ShakeSettings shake;
        shake.Duration = 5.0f;
        Tweens::ShakeLocalRotation(transform, shake);
        // With no target object given, the 40 Float tweens all read and write this one local.
        Tweens::Float(nullptr, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 5.0f);
    }
    // The first update, where tweens read their start values, stays outside the count. With the
    // 120 frames below it makes about 2 s, so no 5 s tween finishes while allocations are counted.
    runtime.RunFrame(1.0 / 60.0);
    AllocationCounter::Scope scope;
    for (int i = 0; i < 120; ++i)
    {
        runtime.RunFrame(1.0 / 60.0);
    }
    EXPECT_EQ(scope.Allocations(), 0u);
    EXPECT_GT(value, 0.0f);
}

TEST(AnimAllocationTest, RunningAnimatorsAllocateNothingPerFrame)
{
    Runtime runtime;
    AnimatorController controller;
    controller.AddParameter("Forward", AnimatorParameterType::Float);
    controller.AddParameter("Go", AnimatorParameterType::Trigger);
    AnimatorState move;
    move.Name = "Move";
    move.Blend = AnimatorBlendType::Simple1D;
    move.BlendX = 0;
    move.Motions = {{BuiltinClips::Find("Idle"), 0.0f, {}}, {BuiltinClips::Find("Walk"), 0.5f, {}},
                    {BuiltinClips::Find("Run"), 1.0f, {}}};
    move.Events = {{"Step", 0.25f}, {"Step", 0.75f}};
    controller.AddState(move);
    controller.AddClipState("Climb", BuiltinClips::Find("Climb"));
    controller.AddEvent("Climb", "Done", 1.0f);
    controller.AddTransition("Move", "Climb").Conditions = {
        controller.Condition("Go", AnimatorConditionMode::Trigger)};
    AnimatorTransition& back = controller.AddTransition("Climb", "Move");
    // No condition is added, so a character leaves Climb by time alone and can answer a later
    // trigger from Move.
    back.HasExitTime = true;

    std::vector<Animator*> animators;
    std::vector<Sink*> sinks;
    for (int i = 0; i < 8; ++i)
    {
        SceneObject& character = SceneObject::Create("character");
        HumanoidRig::Build(character.GetTransform());
        sinks.push_back(&character.AddComponent<Sink>());
        Animator& animator = character.AddComponent<Animator>();
        animator.SetController(&controller);
        animator.SetAvatar(&Avatar::Humanoid());
        animator.SetFloat("Forward", 0.1f * static_cast<float>(i));
        animators.push_back(&animator);
    }
    for (int i = 0; i < 5; ++i)
    {
        runtime.RunFrame(1.0 / 60.0);
    }
    AllocationCounter::Scope scope;
    for (int frame = 0; frame < 300; ++frame)
    {
        // Frames 0, 100 and 200 set the trigger, so changes of state are counted too, not just
        // steady playback.
        if (frame % 100 == 0)
        {
            for (Animator* animator : animators)
            {
                animator->SetTrigger("Go");
            }
        }
        runtime.RunFrame(1.0 / 60.0);
    }
    EXPECT_EQ(scope.Allocations(), 0u);
    EXPECT_GE(sinks[7]->Events, 3); // a climb's end each time, steps in between
    // Character 0 has Forward at 0, so its rise comes from the climbs.
    EXPECT_GT(sinks[0]->Travel.y, 1.0f);
}

} // namespace
