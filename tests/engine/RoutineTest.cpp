// Timed routines: the synchronous first step, frame and game-time waits, sub-routines and stopping.

#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace
{

// Starts coroutines on a host component, advances the runtime in frames of 1/60 s and checks in
// which frame each one resumes. The routines report through references to logs or counters owned
// by the test, so those must outlive them. Because a routine runs up to its first real wait inside
// StartRoutine, the expected counts include one step before any frame.
class Host : public Component
{
};

class RoutineTest : public ::testing::Test
{
protected:
    Host& NewHost() { return SceneObject::Create("host").AddComponent<Host>(); }
    void Frame() { m_Runtime.RunFrame(1.0 / 60.0); }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame();
        }
    }

    Runtime m_Runtime;
    std::vector<std::string> m_Log;
};

Routine Steps(std::vector<std::string>& log)
{
    log.push_back("first@" + std::to_string(Time::FrameCount()));
    // A wait of zero frames does not suspend, so the next entry is logged in the same frame, still
    // inside the start call.
    co_await WaitFrames{0};
    log.push_back("zero@" + std::to_string(Time::FrameCount()));
    co_await NextFrame{};
    log.push_back("next@" + std::to_string(Time::FrameCount()));
    co_await WaitFrames{2};
    log.push_back("two@" + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCallAndFrameWaitsCountFrames)
{
    Frame();
    Host& host = NewHost();
    host.StartRoutine(Steps(m_Log));
    EXPECT_EQ(m_Log, (std::vector<std::string>{"first@1", "zero@1"}));
    Frames(3);
    // Started in frame 1: NextFrame resumes in frame 2, and two more frames lead to frame 4.
    EXPECT_EQ(m_Log, (std::vector<std::string>{"first@1", "zero@1", "next@2", "two@4"}));
    EXPECT_EQ(m_Runtime.RunningRoutineCount(), 0u);
}

Routine WaitHalfSecond(float& doneAt)
{
    float start = Time::Now();
    co_await WaitSeconds{0.5f};
    doneAt = Time::Now() - start;
}

TEST_F(RoutineTest, GameTimeWaitsStandStillWhileTheTimeScaleIsZero)
{
    Host& host = NewHost();
    float waited = -1.0f;
    host.StartRoutine(WaitHalfSecond(waited));
    Frames(10);
    Time::SetTimeScale(0.0f);
    Frames(100);
    EXPECT_EQ(waited, -1.0f);
    Time::SetTimeScale(1.0f);
    // The 10 frames before the pause and these 25 make 35/60, about 0.583 s, enough for the wait;
    // the 100 frozen frames count for nothing.
    Frames(25);
    EXPECT_GE(waited, 0.5f);
    // The wait can only end on a frame, so it may run over by up to one frame.
    EXPECT_LT(waited, 0.5f + 1.0f / 60.0f + 1e-4f);
}

Routine Inner(std::vector<std::string>& log)
{
    log.push_back("inner start");
    co_await NextFrame{};
    log.push_back("inner end@" + std::to_string(Time::FrameCount()));
}

Routine Outer(std::vector<std::string>& log)
{
    // The inner routine's first step runs at once, within the outer one's start call.
    co_await Inner(log);
    log.push_back("outer resumed@" + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, AnOuterRoutineResumesInTheFrameItsSubRoutineEnds)
{
    Frame();
    NewHost().StartRoutine(Outer(m_Log));
    EXPECT_EQ(m_Log, (std::vector<std::string>{"inner start"}));
    Frame();
    EXPECT_EQ(m_Log, (std::vector<std::string>{"inner start", "inner end@2", "outer resumed@2"}));
}

Routine Forever(int& ticks)
{
    while (true)
    {
        ++ticks;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, StoppingByHandleOrAllAndDeactivatingTheHostEndRoutinesButDisablingDoesNot)
{
    Host& host = NewHost();
    int a = 0;
    int b = 0;
    RoutineHandle first = host.StartRoutine(Forever(a));
    host.StartRoutine(Forever(b));
    Frames(2);
    // One tick inside the start call plus one for each of the two frames.
    EXPECT_EQ(a, 3);
    host.StopRoutine(first);
    Frames(2);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);

    host.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(b, 6) << "a disabled component keeps its routines";

    host.Owner().SetActive(false);
    Frames(2);
    EXPECT_EQ(b, 6);
    EXPECT_EQ(m_Runtime.RunningRoutineCount(), 0u);
    // The refused routine must not run its first step either; the count of 7 below relies on it.
    EXPECT_FALSE(host.StartRoutine(Forever(b))) << "an inactive host refuses new routines";

    host.Owner().SetActive(true);
    host.StartRoutine(Forever(b));
    host.StopAllRoutines();
    Frames(1);
    // One tick from the start call on top of 6; the stop came before the frame could add another.
    EXPECT_EQ(b, 7);

    host.StartRoutine(Forever(b));
    m_Runtime.Destroy(host.Owner());
    Frames(3);
    // The start call gives 8 and the frame in which the host dies gives 9; the other two frames
    // add nothing.
    EXPECT_EQ(b, 9) << "a host destroyed during a frame keeps its routines to the end of that frame";
}

Routine CountTo(int& value, int limit)
{
    while (value < limit)
    {
        co_await WaitSeconds{1.0f};
        ++value;
    }
}

TEST_F(RoutineTest, AStoppedRoutineRestartsAfterItsLastWaitWithoutFinishingThatWait)
{
    Host& host = NewHost();
    int value = 0;
    // Kept in a variable so that the same routine, with its progress, can be started a second
    // time.
    Routine timer = CountTo(value, 3);
    RoutineHandle handle = host.StartRoutine(timer);
    // Just over one second: the first wait ends and the second begins.
    Frames(61);
    EXPECT_EQ(value, 1);
    host.StopRoutine(handle);
    Frames(200);
    EXPECT_EQ(value, 1);
    host.StartRoutine(timer);
    // The routine continues behind the interrupted wait, so the increment runs within the start
    // call, without a frame.
    EXPECT_EQ(value, 2) << "restarting drops the interrupted wait";
}

Routine UntilFlag(const bool& flag, int& resumedAt)
{
    // The condition reads the caller's variable by reference, so a change made between frames is
    // seen at the next check.
    co_await WaitUntil{[&flag] { return flag; }};
    resumedAt = Time::FrameCount();
}

TEST_F(RoutineTest, ConditionWaitsAreCheckedOncePerFrame)
{
    bool flag = false;
    int resumedAt = 0;
    NewHost().StartRoutine(UntilFlag(flag, resumedAt));
    Frames(5);
    EXPECT_EQ(resumedAt, 0);
    flag = true;
    Frame();
    // Five frames pass with the flag down; the sixth is the first to find it raised.
    EXPECT_EQ(resumedAt, 6);
}

} // namespace
