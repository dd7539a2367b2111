// The per-second timer under the lava countdown and the power-up rings: its minutes and seconds,
// its steps in game time, its end, restarting, pausing and resuming; and the ring it drains.

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "framework/UI/Powerups/UIPowerUpTimer.h"
#include "framework/UI/UITimer.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

using Framework::UI::UITimer;

// Hears a timer's end and steps.
class Listener : public Engine::Component
{
public:
    void OnEnd() { ++Ends; }
    void OnValue(int32_t value) { Values.push_back(value); }

    // A count and not a flag, so an end raised twice shows up.
    int Ends = 0;
    std::vector<int32_t> Values;
};

// Gives each test a fresh runtime whose frames it steps by hand, so a timer advances only inside
// Seconds or RunFrame.
class UITimerTest : public ::testing::Test
{
protected:
    // A countdown with a label under it, as the screens build them.
    UITimer& Countdown()
    {
        Engine::SceneObject& object = Engine::SceneObject::Create("Timer");
        Engine::SceneObject& label = Engine::SceneObject::Create("Label", object.GetTransform());
        m_Label = &label.AddComponent<Engine::UIText>();
        // Steps by -1 towards the end value 0. The timer isn't handed the label, yet its text
        // follows the value: it writes to the text under its own object.
        UITimer& timer = object.AddComponent<UITimer>(-1, 0);
        m_Listener = &object.AddComponent<Listener>();
        timer.OnEnd().AddListener(Kitbase::Action<>::Bind(m_Listener, &Listener::OnEnd));
        timer.OnValueChanged().AddListener(Kitbase::Action<int32_t>::Bind(m_Listener, &Listener::OnValue));
        return timer;
    }

    // Game time in frames of 1/60 s; a second is 60 of them.
    void Seconds(float seconds)
    {
        // Adding 0.5 rounds to the nearest frame where a bare cast would cut off: 1.05 s is 63
        // frames.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i)
        {
            m_Runtime.RunFrame(1.0 / 60.0);
        }
    }

    Engine::Runtime m_Runtime;
    // Both pointers only borrow components that belong to the scene. Countdown sets them, so they
    // stay null in a test that doesn't call it.
    Engine::UIText* m_Label = nullptr;
    Listener* m_Listener = nullptr;
};

// Whole hours are dropped before the split into minutes and seconds: 3605 leaves 5 and shows
// "00:05", while 3599 is still "59:59".
TEST(UITimerFormat, ShowsMinutesAndSecondsAndDropsWholeHours)
{
    struct Case
    {
        int32_t Value;
        const char* Shown;
    };
    for (const Case& c : {Case{75, "01:15"}, Case{3605, "00:05"}, Case{0, "00:00"}, Case{59, "00:59"},
                          Case{3599, "59:59"}, Case{30, "00:30"}})
    {
        EXPECT_EQ(UITimer::Format(c.Value), c.Shown) << c.Value;
    }
}

TEST_F(UITimerTest, ACountdownFromThirtyStepsEachSecondAndEndsOnceAtZero)
{
    UITimer& timer = Countdown();
    m_Runtime.RunFrame(1.0 / 60.0);
    timer.StartTimer(30);
    EXPECT_EQ(m_Label->Text(), "00:30");
    Seconds(0.5f);
    EXPECT_EQ(timer.Value(), 30);
    // Brings the total to 1.05 s. The extra 0.05 s keeps this and the later reads clear of the
    // moment at which a step falls.
    Seconds(0.55f);
    EXPECT_EQ(m_Label->Text(), "00:29");
    Seconds(28.0f);
    EXPECT_EQ(m_Label->Text(), "00:01");
    EXPECT_EQ(m_Listener->Ends, 0);
    Seconds(1.0f);
    EXPECT_EQ(m_Label->Text(), "00:00");
    EXPECT_EQ(m_Listener->Ends, 1);
    EXPECT_FALSE(timer.IsEnabled());
    // The start value isn't reported, so the steps heard are 29 down to 0, which makes thirty.
    EXPECT_EQ(m_Listener->Values.size(), 30u) << "one step a second, the thirtieth at zero";
    Seconds(3.0f);
    EXPECT_EQ(m_Listener->Ends, 1);
    EXPECT_EQ(timer.Value(), 0);
}

// The end is met only by an exact match. Steps of -2 from 3 give 1, -1 and -3 after three seconds,
// so zero is jumped over and the timer stays enabled.
TEST_F(UITimerTest, AValuePassingItsEndWithoutMeetingItKeepsCounting)
{
    UITimer& timer = Countdown();
    timer.SetChangeStep(-2);
    timer.StartTimer(3);
    Seconds(3.1f);
    EXPECT_EQ(timer.Value(), -3);
    EXPECT_TRUE(timer.IsEnabled());
    EXPECT_EQ(m_Listener->Ends, 0);
}

TEST_F(UITimerTest, StartingARunningTimerRestartsItFromTheNewValue)
{
    UITimer& timer = Countdown();
    timer.StartTimer(10);
    Seconds(2.5f);
    ASSERT_EQ(timer.Value(), 8);
    timer.StartTimer(5);
    EXPECT_EQ(timer.Value(), 5);
    // The old count would have stepped again half a second after the restart, so 0.9 s without a
    // step shows that its schedule was dropped. The first step then comes within 0.9 + 0.2 = 1.1
    // s.
    Seconds(0.9f);
    EXPECT_EQ(timer.Value(), 5) << "the new start waits its own whole second";
    Seconds(0.2f);
    EXPECT_EQ(timer.Value(), 4);
    EXPECT_EQ(m_Listener->Values, (std::vector<int32_t>{9, 8, 4}));
}

TEST_F(UITimerTest, PausingHoldsTheValueAndResumingStepsAtOnce)
{
    UITimer& timer = Countdown();
    timer.StartTimer(10);
    Seconds(1.5f);
    timer.PauseTimer();
    ASSERT_EQ(timer.Value(), 9);
    Seconds(5.0f);
    EXPECT_EQ(timer.Value(), 9);
    timer.ResumeTimer();
    // Resuming takes a step straight away, from 9 to 8, and the next one follows a whole second
    // later.
    EXPECT_EQ(timer.Value(), 8);
    Seconds(1.05f);
    EXPECT_EQ(timer.Value(), 7);
    timer.StopTimer();
    EXPECT_EQ(timer.Value(), 0) << "a stop resets to the end value";
    Seconds(2.0f);
    EXPECT_EQ(timer.Value(), 0);
}

// The fill is the share of the starting value that is left: from 4, one step leaves 3/4 = 0.75 and
// two leave 2/4 = 0.5. Hiding and showing the ring drops the running count and empties it.
TEST_F(UITimerTest, APowerUpRingDrainsStepByStepAndIsEmptyWhenShownAgain)
{
    Engine::SceneObject& object = Engine::SceneObject::Create("Ring");
    Engine::UIImage& image = object.AddComponent<Engine::UIImage>();
    auto& timer = object.AddComponent<Framework::UI::Powerups::UIPowerUpTimer>(&image);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.0f);
    timer.StartTimer(4);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    Seconds(1.05f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.75f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.5f);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.0f);
    EXPECT_FALSE(timer.IsEnabled());
    // With a start of zero the share would be 0 of 0, so the ring has to stay at a plain 0.
    timer.StartTimer(0);
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.0f) << "a power-up of no time has nothing to drain";
}

} // namespace
