// Animators in small scenes: events at their clip times, transitions on parameters, exit times,
// root motion reported without moving the object, and standing still at time scale 0.

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/BuiltinClips.h"
#include "engine/animation/IRootMotionReceiver.h"
#include "engine/math/Math.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace
{

// Notes every animation event (with the frame it came in) and every root-motion delta.
class Listener : public Component, public IRootMotionReceiver
{
public:
    // The defaulted comparison lets a test compare a whole vector of events, names and frames
    // together, in a single expectation.
    struct Heard
    {
        std::string Name;
        int Frame;
        bool operator==(const Heard&) const = default;
    };

    // The name arrives as a view, so it is copied into a string that stays valid after the call.
    void ExecuteEvent(std::string_view name) override { Events.push_back({std::string(name), Time::FrameCount()}); }
    void OnRootMotion(const glm::vec3& delta) override { Deltas.push_back(delta); }

    std::vector<Heard> Events;
    std::vector<glm::vec3> Deltas;
};

class AnimatorTest : public ::testing::Test
{
protected:
    // The controller takes ownership of both clips, and the raw pointers kept here are for adding
    // states. Each clip lasts exactly 1 s, so clip time in seconds and normalized time are the
    // same number in these tests.
    AnimatorTest()
    {
        m_Clip = m_Controller.AddClip(std::make_unique<AnimationClip>("Once", 1.0f, false));
        m_Loop = m_Controller.AddClip(std::make_unique<AnimationClip>("Loop", 1.0f, true));
    }

    // Puts a Listener and an Animator on one new object, so the listener hears that animator's
    // events and root motion. m_Listener follows the latest call only. The controller is passed by
    // address, so it must stay alive while the animator uses it.
    Animator& Make(const AnimatorController& controller)
    {
        SceneObject& object = SceneObject::Create("animated");
        m_Listener = &object.AddComponent<Listener>();
        Animator& animator = object.AddComponent<Animator>();
        animator.SetController(&controller);
        return animator;
    }

    void Frames(int count, double dt = 1.0 / 60.0)
    {
        for (int i = 0; i < count; ++i)
        {
            m_Runtime.RunFrame(dt);
        }
    }

    Runtime m_Runtime;
    AnimatorController m_Controller;
    const AnimationClip* m_Clip = nullptr;
    const AnimationClip* m_Loop = nullptr;
    Listener* m_Listener = nullptr;
};

TEST_F(AnimatorTest, EventsFireInTheFrameThatReachesTheirClipTime)
{
    // No default state is named, so the first state added is the one that plays. The other tests
    // here rely on this too.
    m_Controller.AddClipState("Play", m_Clip);
    // Added out of time order on purpose of the check: events must come back sorted by time. None
    // falls on a frame boundary, so rounding cannot move one to another frame: 0.905 * 60 = 54.3
    // gives frame 55, and 0.205 * 60 = 12.3 gives frame 13.
    m_Controller.AddEvent("Play", "Late", 0.905f);
    m_Controller.AddEvent("Play", "Early", 0.205f);
    m_Controller.AddEvent("Play", "Middle", 0.51f);
    m_Controller.AddEvent("Play", "AtStart", 0.0f);
    Make(m_Controller);

    // Two seconds, twice the clip's length. If the clip wrapped round, the events would appear a
    // second time and the comparison would fail.
    Frames(120);

    // At 60 frames a second, time t is reached in frame ceil(60 t); the clip does not loop.
    const std::vector<Listener::Heard> expected{{"AtStart", 1}, {"Early", 13}, {"Middle", 31}, {"Late", 55}};
    EXPECT_EQ(m_Listener->Events, expected);
}

TEST_F(AnimatorTest, AFrameThatCrossesSeveralEventsRaisesThemAllInOrder)
{
    m_Controller.AddClipState("Cycle", m_Loop);
    m_Controller.AddEvent("Cycle", "C", 0.6f);
    m_Controller.AddEvent("Cycle", "A", 0.1f);
    m_Controller.AddEvent("Cycle", "B", 0.3f);
    Make(m_Controller);

    struct Step
    {
        double Delta;
        std::vector<std::string> Expected;
    };
    // The steps share one animator, so each begins where the last one ended. The third leaves the
    // clip at 1.15, just past A at 0.1 of the second loop, which is why the fourth begins with B.
    const std::vector<Step> steps{
        {0.05, {}},
        {0.5, {"A", "B"}},             // 0.05 -> 0.55
        {0.6, {"C", "A"}},             // 0.55 -> 1.15: past the loop's end into the next
        {2.0, {"B", "C", "A", "B", "C", "A"}}, // 1.15 -> 3.15: two whole loops in one frame
    };
    for (const Step& step : steps)
    {
        // Emptied before each frame, so the names collected below belong to this step alone.
        m_Listener->Events.clear();
        m_Runtime.RunFrame(step.Delta);
        std::vector<std::string> names;
        for (const auto& heard : m_Listener->Events)
        {
            names.push_back(heard.Name);
        }
        EXPECT_EQ(names, step.Expected) << "frame of " << step.Delta << " s";
    }
}

TEST_F(AnimatorTest, TransitionsFollowIntegerAndTriggerParameters)
{
    m_Controller.AddParameter("AbilityIndex", AnimatorParameterType::Int, -1);
    m_Controller.AddParameter("AbilityChange", AnimatorParameterType::Trigger);
    m_Controller.AddParameter("IsMoving", AnimatorParameterType::Bool);
    m_Controller.AddClipState("Idle", m_Loop);
    m_Controller.AddClipState("Climb", m_Clip);
    m_Controller.AddClipState("Push", m_Clip);
    m_Controller.AddClipState("Run", m_Loop);
    // The returned reference points into the controller, so the conditions and duration set
    // through it change the transition itself.
    AnimatorTransition& climb = m_Controller.AddAnyStateTransition("Climb");
    // All conditions of a transition must hold. Climb wants index 3 exactly and Push wants more
    // than 3, so although both use the same trigger, no index can satisfy the two at once.
    climb.Conditions = {m_Controller.Condition("AbilityIndex", AnimatorConditionMode::Equals, 3),
                        m_Controller.Condition("AbilityChange", AnimatorConditionMode::Trigger)};
    // With no cross-fade the target becomes the current state at once. During a fade
    // CurrentStateName would still give the old state.
    climb.Duration = 0.0f;
    AnimatorTransition& push = m_Controller.AddAnyStateTransition("Push");
    push.Conditions = {m_Controller.Condition("AbilityIndex", AnimatorConditionMode::Greater, 3),
                       m_Controller.Condition("AbilityChange", AnimatorConditionMode::Trigger)};
    push.Duration = 0.0f;
    AnimatorTransition& run = m_Controller.AddTransition("Idle", "Run");
    run.Conditions = {m_Controller.Condition("IsMoving", AnimatorConditionMode::True)};
    run.Duration = 0.0f;

    struct Case
    {
        const char* Name;
        std::function<void(Animator&)> Set;
        const char* Expected;
        // Whether the trigger should still be set after the frames. Taking a transition uses it
        // up, while a trigger whose other conditions fail stays set.
        bool TriggerLeft;
    };
    // AbilityIndex starts at -1, so a trigger alone meets neither any-state transition and is left
    // waiting. A reset before the frame clears it, so the matching index then has no effect.
    const std::vector<Case> cases{
        {"nothing set", [](Animator&) {}, "Idle", false},
        {"index without trigger", [](Animator& a) { a.SetInteger("AbilityIndex", 3); }, "Idle", false},
        {"trigger without index", [](Animator& a) { a.SetTrigger("AbilityChange"); }, "Idle", true},
        {"index and trigger",
         [](Animator& a) {
             a.SetInteger("AbilityIndex", 3);
             a.SetTrigger("AbilityChange");
         },
         "Climb", false},
        {"greater index and trigger",
         [](Animator& a) {
             a.SetInteger("AbilityIndex", 7);
             a.SetTrigger("AbilityChange");
         },
         "Push", false},
        {"trigger reset before the frame",
         [](Animator& a) {
             a.SetInteger("AbilityIndex", 3);
             a.SetTrigger("AbilityChange");
             a.ResetTrigger("AbilityChange");
         },
         "Idle", false},
        {"bool from the state", [](Animator& a) { a.SetBool("IsMoving", true); }, "Run", false},
    };
    for (const Case& c : cases)
    {
        // A new animator for each case, all on one controller. Parameter values belong to the
        // animator, so a case starts from the defaults whatever the earlier ones set.
        Animator& animator = Make(m_Controller);
        c.Set(animator);
        Frames(2);
        EXPECT_EQ(animator.CurrentStateName(), c.Expected) << c.Name;
        EXPECT_EQ(animator.GetTrigger("AbilityChange"), c.TriggerLeft) << c.Name;
    }
}

TEST_F(AnimatorTest, ExitTimeReturnsAndCrossFadesTakeTheirDuration)
{
    m_Controller.AddParameter("Go", AnimatorParameterType::Trigger);
    m_Controller.AddClipState("Idle", m_Loop);
    m_Controller.AddClipState("Once", m_Clip);
    AnimatorTransition& in = m_Controller.AddTransition("Idle", "Once");
    in.Conditions = {m_Controller.Condition("Go", AnimatorConditionMode::Trigger)};
    in.Duration = 0.25f;
    AnimatorTransition& back = m_Controller.AddTransition("Once", "Idle");
    // This transition has no conditions, so reaching the exit time is all it needs. 1.0 means the
    // end of the clip.
    back.HasExitTime = true;
    back.ExitTime = 1.0f;
    back.Duration = 0.0f;
    Animator& animator = Make(m_Controller);

    animator.SetTrigger("Go");
    Frames(1);
    // After one frame of the 0.25 s fade the transition is under way, and the state being left is
    // still reported as current.
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
    Frames(15); // 16 frames > 0.25 s
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(animator.CurrentStateName(), "Once");
    // 46 frames, about 0.77 s, have passed since the trigger. The clip lasts 1 s, so its exit time
    // cannot have been reached yet.
    Frames(30);
    EXPECT_EQ(animator.CurrentStateName(), "Once");
    Frames(30); // the clip has ended: back at the next frame's check
    EXPECT_EQ(animator.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ClimbRootMotionIsReportedInWorldSpaceAndTheObjectStaysPut)
{
    const AnimationClip* climb = BuiltinClips::Find("Climb");
    ASSERT_NE(climb, nullptr);
    m_Controller.AddClipState("Climb", climb);
    Animator& animator = Make(m_Controller);
    Transform& transform = animator.GetTransform();
    transform.SetPosition({2.0f, 1.0f, 3.0f});
    // The turn shows which space the deltas are in. The clip's forward travel must come out along
    // world x, with nothing left on z. Deltas in the object's own space would have it on z.
    transform.SetRotation(Math::Euler(0.0f, 90.0f, 0.0f)); // forward is +x

    // 200 frames are about 3.3 s, well past the 1.6 s of root motion, so the totals cover the
    // whole climb and the later frames must add no deltas.
    Frames(200);

    glm::vec3 total(0.0f);
    bool allAboveGate = true;
    for (size_t i = 0; i < m_Listener->Deltas.size(); ++i)
    {
        total += m_Listener->Deltas[i];
        // Each delta is checked, not just the average. The whole path is about 1.55 long, so an
        // even share over 96 frames is near 0.016, and a frame much slower than that would drop
        // under 0.01.
        allAboveGate = allAboveGate && Math::Magnitude(m_Listener->Deltas[i]) > 0.01f;
    }
    // 1.6 s of root motion at 60 frames a second, every frame moving more than 0.01.
    EXPECT_NEAR(static_cast<float>(m_Listener->Deltas.size()), 96.0f, 1.0f);
    EXPECT_TRUE(allAboveGate);
    // The sum must match the climb's full travel, 0.4 forward and 1.5 up, so no part may be lost
    // at the first or last frame.
    EXPECT_NEAR(total.x, 0.4f, 1e-3f);
    EXPECT_NEAR(total.y, 1.5f, 1e-3f);
    EXPECT_NEAR(total.z, 0.0f, 1e-3f);
    // Compared exactly: the animator only reports root motion, and moving the object is left to
    // the receiver.
    EXPECT_EQ(transform.Position(), glm::vec3(2.0f, 1.0f, 3.0f));
    EXPECT_EQ(animator.DeltaPosition(), glm::vec3(0.0f)); // the clip has ended
}

TEST_F(AnimatorTest, WithoutApplyRootMotionNothingIsReported)
{
    m_Controller.AddClipState("Climb", BuiltinClips::Find("Climb"));
    Animator& animator = Make(m_Controller);
    animator.SetApplyRootMotion(false);
    Frames(30);
    EXPECT_TRUE(m_Listener->Deltas.empty());
    // The animator's own delta is zero as well, so switching root motion off does more than
    // silence the receiver.
    EXPECT_EQ(animator.DeltaPosition(), glm::vec3(0.0f));
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesTimeEventsAndRootMotion)
{
    m_Controller.AddClipState("Climb", BuiltinClips::Find("Climb"));
    m_Controller.AddEvent("Climb", "Half", 0.5f);
    Animator& animator = Make(m_Controller);
    Frames(10);
    // Taken while the clip is playing and before the event at 0.5, so the frozen stretch has
    // something to hold still and an event it must not raise.
    const float time = animator.NormalizedTime();
    const size_t deltas = m_Listener->Deltas.size();

    Time::SetTimeScale(0.0f);
    Frames(120);
    // Exact equality, since a time scale of 0 must add nothing at all over 120 frames.
    EXPECT_EQ(animator.NormalizedTime(), time);
    // The count must not grow either: a frozen frame reports no delta, not even one of zero
    // length.
    EXPECT_EQ(m_Listener->Deltas.size(), deltas);
    EXPECT_TRUE(m_Listener->Events.empty());

    Time::SetTimeScale(1.0f);
    Frames(60);
    EXPECT_GT(animator.NormalizedTime(), time);
    // Exactly one event after time resumes: the freeze neither lost it nor raised it twice.
    ASSERT_EQ(m_Listener->Events.size(), 1u);
    EXPECT_EQ(m_Listener->Events[0].Name, "Half");
}

TEST_F(AnimatorTest, ADisabledAnimatorStandsStill)
{
    m_Controller.AddClipState("Cycle", m_Loop);
    Animator& animator = Make(m_Controller);
    Frames(6);
    const float time = animator.NormalizedTime();
    animator.SetEnabled(false);
    Frames(30);
    EXPECT_EQ(animator.NormalizedTime(), time);
    animator.SetEnabled(true);
    Frames(1);
    // Also shows that playback resumes instead of starting over. One frame from the beginning
    // would give about 0.017, below the 0.1 reached before the animator was disabled.
    EXPECT_GT(animator.NormalizedTime(), time);
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreIgnored)
{
    m_Controller.AddParameter("Forward", AnimatorParameterType::Float, 0.5f);
    m_Controller.AddClipState("Idle", m_Loop);
    Animator& animator = Make(m_Controller);
    EXPECT_FLOAT_EQ(animator.GetFloat("Forward"), 0.5f);
    // Setting a float parameter as an integer is dropped, not converted, so the value stays 0.5.
    animator.SetInteger("Forward", 3);
    // Setting an unknown name neither fails nor creates the parameter: it still reads as 0 and
    // HasParameter stays false.
    animator.SetFloat("Missing", 2.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Forward"), 0.5f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Missing"), 0.0f);
    // A hash made from the name reaches the same parameter as the name itself.
    animator.SetFloat(Animator::StringToHash("Forward"), -1.0f);
    EXPECT_FLOAT_EQ(animator.GetFloat("Forward"), -1.0f);
    EXPECT_TRUE(animator.HasParameter("Forward"));
    EXPECT_FALSE(animator.HasParameter("Missing"));
}

} // namespace
