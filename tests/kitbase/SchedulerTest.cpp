// The scheduler: zero and positive delays, the frame rule, SkipFrame's tiny delay, time scale 0,
// cancellation from callbacks and the exact message for removing an event that is not pending.

#include "KitbaseFixture.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "kitbase/Scheduling/Scheduler.h"

#include <functional>
#include <limits>
#include <memory>
#include <vector>

using Kitbase::Action;
using Kitbase::ScheduledEvent;
using Kitbase::Scheduler;

namespace
{

// Notes the frame and game time of each call; Then runs after that, and Update runs in its
// per-frame hook (tests use it to schedule from inside a frame).
class Caller : public Engine::Component
{
public:
    void Call()
    {
        // The call is recorded before Then runs, so a callback that cancels or schedules already
        // finds it in the lists. Frames and Times grow together: the same index in both means the
        // same call.
        Frames.push_back(Engine::Time::FrameCount());
        Times.push_back(Engine::Time::Now());
        if (Then)
        {
            Then();
        }
    }
    void Other() { ++OtherCalls; }
    // The label "Call" is what the removal message prints after the caller's description, so
    // RemovingAnEventThatIsNotPendingLogsItsCallbacks depends on its spelling.
    Action<> CallAction() { return Action<>::Bind(this, &Caller::Call, "Call"); }

    std::vector<int> Frames;
    std::vector<float> Times;
    std::function<void()> Then;
    // Runs once, not in every frame: OnUpdate takes it out before calling it.
    std::function<void()> Update;
    int OtherCalls = 0;

protected:
    void OnUpdate() override
    {
        if (Update)
        {
            // The function is moved to a local and the member emptied before the call, so a hook
            // may set Update again for the next frame without having its own body destroyed or the
            // new one wiped. A moved-from std::function has an unspecified value, hence the
            // explicit nullptr.
            std::function<void()> once = std::move(Update);
            Update = nullptr;
            once();
        }
    }
};

class SchedulerTest : public KitbaseTesting::KitbaseFixture
{
protected:
    Caller& MakeCaller() { return Engine::SceneObject::Create("caller").AddComponent<Caller>(); }
};

TEST_F(SchedulerTest, ZeroDelayRunsAtOnceAndAnEmptyActionIsNotScheduled)
{
    Caller& caller = MakeCaller();
    // No frame has run yet, so the count of one proves that the call happened inside Schedule. The
    // result is null because nothing is left pending that could be cancelled.
    EXPECT_EQ(Scheduler::Schedule(0.0f, caller.CallAction()), nullptr);
    EXPECT_EQ(caller.Frames.size(), 1u);
    // The delay is positive here, so it is the empty action alone that keeps the event out of the
    // list.
    EXPECT_EQ(Scheduler::Schedule(1.0f, Action<>()), nullptr);
    EXPECT_EQ(Scheduler::ScheduledEventsCount(), 0);

    Scheduler* scheduler = Scheduler::Instance();
    ASSERT_NE(scheduler, nullptr);
    EXPECT_EQ(scheduler->Owner().Name(), "[Kitbase] Scheduler");
    EXPECT_EQ(scheduler->Owner().GetScene(), &runtime.Scenes().PersistentScene());
}

TEST_F(SchedulerTest, ADelayedCallRunsInTheFirstLaterFrameThatIsDue)
{
    // Moves the clock off zero, so the due time must be counted from the moment of scheduling and
    // not from the start of the run.
    RunFrames(3);
    Caller& caller = MakeCaller();
    const float scheduledAt = Engine::Time::Now();
    std::shared_ptr<ScheduledEvent> event = Scheduler::Schedule(0.5f, caller.CallAction());
    ASSERT_NE(event, nullptr);
    float previousFrameTime = scheduledAt;
    // The limit of 200 frames ends the loop if the event never runs; the size check below then
    // fails.
    while (caller.Frames.empty() && Engine::Time::FrameCount() < 200)
    {
        previousFrameTime = Engine::Time::Now();
        RunFrames(1);
    }
    ASSERT_EQ(caller.Times.size(), 1u);
    // The two bounds together pin the frame: the clock had reached the due time when the call
    // came, and had not reached it one frame earlier.
    EXPECT_GE(caller.Times[0], scheduledAt + 0.5f);
    EXPECT_LT(previousFrameTime, scheduledAt + 0.5f);
    EXPECT_EQ(Scheduler::ScheduledEventsCount(), 0);
    // The shared pointer keeps the event readable after the scheduler has dropped it.
    EXPECT_FLOAT_EQ(event->GetRemainingTime(), 0.0f);
    EXPECT_FLOAT_EQ(event->GetProgress(), 1.0f);
}

TEST_F(SchedulerTest, EventsOfTheSameFrameAndDelayRunTogetherInOrder)
{
    Caller& first = MakeCaller();
    Caller& second = MakeCaller();
    std::vector<char> order;
    first.Then = [&] { order.push_back('1'); };
    second.Then = [&] { order.push_back('2'); };
    Scheduler::Schedule(0.1f, first.CallAction());
    Scheduler::Schedule(0.1f, second.CallAction());
    // Thirty frames bring a one-second event to about half its progress in the last test, so a
    // frame is about 1/60 s and ten frames pass the 0.1 s delay.
    RunFrames(10);
    ASSERT_EQ(order, (std::vector<char>{'1', '2'}));
    EXPECT_EQ(first.Frames, second.Frames);
}

TEST_F(SchedulerTest, AnEventScheduledDuringThePassWaitsForTheNextFrame)
{
    Caller& outer = MakeCaller();
    Caller& inner = MakeCaller();
    // A delay of -1 is overdue from the start, so only the frame rule can hold the call back.
    // Unlike a delay of 0, it is queued and not called at once.
    outer.Then = [&] { Scheduler::Schedule(-1.0f, inner.CallAction()); };
    // Shorter than one frame, so the outer call comes in the very next one.
    Scheduler::Schedule(0.01f, outer.CallAction());
    RunFrames(1);
    ASSERT_EQ(outer.Frames.size(), 1u);
    EXPECT_TRUE(inner.Frames.empty());
    RunFrames(1);
    ASSERT_EQ(inner.Frames.size(), 1u);
    EXPECT_EQ(inner.Frames[0], outer.Frames[0] + 1);
}

TEST_F(SchedulerTest, SkipFrameRunsInTheNextFrameEvenWhilePaused)
{
    // Created before the scheduler, so its update runs before the scheduler's pass in a frame.
    Caller& caller = MakeCaller();
    Scheduler::Instance();
    // The clock must leave zero before it is stopped. Added to a nonzero game time, the smallest
    // denormal rounds away, so the event is due although time stands still; added to 0 it would
    // stay ahead of the frozen clock.
    RunFrames(2);
    Engine::Time::SetTimeScale(0.0f);
    int scheduledIn = -1;
    // Scheduling from the component's update puts the request in a frame whose scheduler pass is
    // still to come, the case in which an event could wrongly run too early.
    caller.Update = [&] {
        scheduledIn = Engine::Time::FrameCount();
        Scheduler::SkipFrame(caller.CallAction());
        EXPECT_TRUE(caller.Frames.empty()) << "SkipFrame must never call at once";
    };
    RunFrames(1);
    EXPECT_TRUE(caller.Frames.empty()) << "not in the frame that scheduled it";
    RunFrames(1);
    ASSERT_EQ(caller.Frames.size(), 1u);
    EXPECT_EQ(caller.Frames[0], scheduledIn + 1);
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(SchedulerTest, SkipFrameDelayIsARealDenormal)
{
    // Flush-to-zero or denormals-are-zero (fast-math) would read the delay as 0 and call at once.
    volatile float delay = std::numeric_limits<float>::denorm_min();
    // The volatile read makes this comparison happen at run time, under the floating-point mode
    // really in force. The equality below could not show the trouble alone: with denormals read as
    // zero, both sides would still be equal.
    EXPECT_GT(delay, 0.0f);
    EXPECT_EQ(Scheduler::SkipFrameDelay, std::numeric_limits<float>::denorm_min());
    Caller& caller = MakeCaller();
    // Needed for the checks on the end time: at 0 the tiny delay survives the addition, while at a
    // later game time it would be rounded away.
    ASSERT_EQ(Engine::Time::Now(), 0.0f);
    Scheduler::SkipFrame(caller.CallAction());
    ASSERT_EQ(Scheduler::ScheduledEventsCount(), 1);
    EXPECT_GT(Scheduler::ScheduledEvents()[0]->EndTime(), 0.0f);
    EXPECT_GT(Scheduler::ScheduledEvents()[0]->GetRemainingTime(), 0.0f);
    EXPECT_TRUE(caller.Frames.empty());
}

TEST_F(SchedulerTest, PositiveDelaysWaitWhileTimeStandsStill)
{
    Caller& caller = MakeCaller();
    RunFrames(1);
    Engine::Time::SetTimeScale(0.0f);
    Scheduler::Schedule(0.05f, caller.CallAction());
    // Thirty frames are about half a second, ten times the delay, so an event that followed real
    // time would have run by now.
    RunFrames(30);
    EXPECT_TRUE(caller.Frames.empty());
    Engine::Time::SetTimeScale(1.0f);
    // About 0.083 s of game time, enough for the whole 0.05 s delay.
    RunFrames(5);
    EXPECT_EQ(caller.Frames.size(), 1u);
}

TEST_F(SchedulerTest, ACancelledEventDoesNotRunEvenWhenCancelledDuringThePass)
{
    Caller& first = MakeCaller();
    Caller& second = MakeCaller();
    // Despite its name this event is not cancelled: it is the one that raises second.Frames to 1.
    std::shared_ptr<ScheduledEvent> victim = Scheduler::Schedule(0.01f, second.CallAction());
    std::shared_ptr<ScheduledEvent> direct = Scheduler::Schedule(0.01f, Action<>::Bind(&second, &Caller::Other));
    Scheduler::Cancel(direct);
    // Scheduled after the victim, so it runs after it in list order: cancel one scheduled later.
    std::shared_ptr<ScheduledEvent> later;
    // Captures the variable by reference, because it is filled only after this event has been
    // scheduled.
    first.Then = [&] { Scheduler::Cancel(later); };
    Scheduler::Schedule(0.01f, first.CallAction());
    later = Scheduler::Schedule(0.01f, Action<>::Bind(&second, &Caller::Other));
    // Four were scheduled and one cancelled before the pass, which leaves three.
    EXPECT_EQ(Scheduler::ScheduledEventsCount(), 3);
    // All three are due in the first frame, so the cancellation happens in the middle of the pass.
    // The second frame would expose a call that was merely postponed.
    RunFrames(2);
    EXPECT_EQ(second.Frames.size(), 1u);
    EXPECT_EQ(first.Frames.size(), 1u);
    EXPECT_EQ(second.OtherCalls, 0);
    EXPECT_EQ(Scheduler::ScheduledEventsCount(), 0);
    EXPECT_TRUE(Scheduler::ScheduledEvents().empty());
    // A null event is accepted, so callers need not test their handle first.
    Scheduler::Cancel(nullptr);
}

TEST_F(SchedulerTest, RemovingAnEventThatIsNotPendingLogsItsCallbacks)
{
    // The texts are compared whole, so the spaces and line breaks count. What follows the head
    // depends on the event: its callback, or the note that there is none.
    const std::string head = "[Kitbase.Scheduler] You are trying to remove a scheduled event, \n"
                             " but there is no such scheduled event (already removed? forgot to make it null?)."
                             "\n Invocation actions of the scheduled event:";
    Caller& caller = MakeCaller();
    std::shared_ptr<ScheduledEvent> own;
    caller.Then = [&] { own->Cancel(); };
    own = Scheduler::Schedule(0.01f, caller.CallAction());
    Engine::LogCapture capture;
    RunFrames(2);
    ASSERT_EQ(caller.Frames.size(), 1u);
    ASSERT_EQ(capture.Count(Engine::LogLevel::Error), 1);
    EXPECT_EQ(capture.Entries()[0].Text, head + "\n " + caller.Describe() + " - Call")
        << "the callback cancelled its own event, so Invoke's removal finds nothing";
    EXPECT_EQ(Scheduler::ScheduledEventsCount(), 0);

    capture.Clear();
    // Built by hand and never given to the scheduler, so Remove cannot find it; its empty action
    // selects the other ending of the message.
    ScheduledEvent empty(1.0f, 0, Action<>());
    Scheduler::Remove(empty);
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].Text, head + "\n no invocation actions.");
}

TEST_F(SchedulerTest, ClearDestroysTheSchedulerAndDomainResetOnlyForgetsIt)
{
    Caller& caller = MakeCaller();
    Scheduler::Schedule(1.0f, caller.CallAction());
    Engine::Ref<Scheduler> first = Scheduler::Instance();
    Scheduler::DomainReset();
    // The first scheduler still exists, but the static count no longer looks at it.
    EXPECT_EQ(Scheduler::ScheduledEventsCount(), 0);
    // A new scheduler is made even though the forgotten one is still alive: Instance does not pick
    // that one up again.
    Engine::Ref<Scheduler> second = Scheduler::Instance();
    EXPECT_TRUE(first);
    EXPECT_FALSE(first == second);
    Scheduler::Clear();
    // Destruction waits for the end of a frame, so the reference is checked only after one has
    // run.
    RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_TRUE(first) << "the forgotten one is left alone";
}

TEST_F(SchedulerTest, RemainingTimeAndProgressRiseToTheEnd)
{
    Caller& caller = MakeCaller();
    std::shared_ptr<ScheduledEvent> event = Scheduler::Schedule(1.0f, caller.CallAction());
    EXPECT_FLOAT_EQ(event->GetProgress(), 0.0f);
    EXPECT_FLOAT_EQ(event->GetRemainingTime(), 1.0f);
    RunFrames(30);
    // The tolerance is slightly more than one frame's share of a second, about 0.017.
    EXPECT_NEAR(event->GetProgress(), 0.5f, 0.02f);
    RunFrames(60);
    // Ninety frames are about 1.5 s, well past the end: the remaining time must stop at 0 and not
    // go negative, and progress must stop at 1.
    EXPECT_GE(event->GetRemainingTime(), 0.0f);
    EXPECT_FLOAT_EQ(event->GetProgress(), 1.0f);
}

} // namespace
