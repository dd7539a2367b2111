/*
 * Counts by a coroutine that a host component runs, writing each value into a label. StartTimer
 * sets the value and starts Count, which calls Step once a second; Step changes the value, tells
 * the listeners and the subclass, and calls OnTimerEnded at the end value. m_IsEnabled, read back
 * after each step, decides whether the routine goes on. m_TimerCounter keeps the coroutine and
 * m_CounterHandle its run on the host, so PauseTimer drops only the run and ResumeTimer can pick
 * the coroutine up again.
 */
#include "framework/UI/UITimer.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIText.h"

#include <cstdio>

namespace Framework::UI
{

void UITimer::OnCreate()
{
    if (!m_IsInitialized)
    {
        Initialize();
    }
}

void UITimer::Initialize()
{
    if (m_IsInitialized)
    {
        return;
    }
    if (!m_RoutineHost.Get())
    {
        m_RoutineHost = this;
    }
    if (!m_TimerText.Get())
    {
        m_TimerText = Owner().GetComponentInChildren<Engine::UIText>(true);
    }
    m_IsInitialized = true;
}

Engine::Component& UITimer::Host()
{
    if (!m_RoutineHost.Get())
    {
        m_RoutineHost = this;
    }
    return *m_RoutineHost.Get();
}

void UITimer::SetTimerText(Engine::UIText* text)
{
    m_TimerText = text;
}

void UITimer::SetValue(int32_t value)
{
    m_Value = value;
    if (Engine::UIText* text = m_TimerText.Get())
    {
        text->SetText(FormatValue());
    }
}

void UITimer::StartTimer(int32_t value)
{
    if (m_IsEnabled)
    {
        // Two routines stepping one value would count at double speed, and the old handle is
        // overwritten below.
        StopTimer();
    }
    Engine::Component& host = Host();
    // Count tests this flag when it first runs and would end at once if it were unset.
    m_IsEnabled = true;
    SetValue(value);
    m_TimerCounter = Count(Engine::Ref<UITimer>(this));
    m_CounterHandle = host.StartRoutine(m_TimerCounter);
}

void UITimer::StopTimer()
{
    m_IsEnabled = false;
    SetValue(m_EndValue);
    if (Engine::Component* host = m_RoutineHost.Get(); host && m_CounterHandle)
    {
        host->StopRoutine(m_CounterHandle);
    }
    m_CounterHandle = {};
}

void UITimer::PauseTimer()
{
    m_IsEnabled = false;
    if (Engine::Component* host = m_RoutineHost.Get(); host && m_CounterHandle)
    {
        host->StopRoutine(m_CounterHandle);
    }
    m_CounterHandle = {};
}

void UITimer::ResumeTimer()
{
    m_IsEnabled = true;
    if (m_TimerCounter.Valid() && !m_TimerCounter.Done())
    {
        m_CounterHandle = Host().StartRoutine(m_TimerCounter);
    }
}

void UITimer::OnTimerEnded()
{
    // Stopped before the listeners hear of it, so one that starts the timer again is not undone by
    // this reset.
    StopTimer();
    m_OnEnd.Invoke();
}

std::string UITimer::FormatValue() const
{
    return Format(m_Value);
}

std::string UITimer::Format(int32_t value)
{
    // C++ division truncates towards zero, as the countdown's own reading does.
    const int32_t withinHour = value % 3600;
    char text[16];
    // 75 gives "01:15", and so does 3675, as 3675 % 3600 = 75.
    std::snprintf(text, sizeof text, "%02d:%02d", withinHour / 60, withinHour % 60);
    return text;
}

bool UITimer::Step()
{
    SetValue(m_Value + m_ChangeStep);
    m_OnValueChanged.Invoke(m_Value);
    OnChangeValue();
    // Equality, not a crossing: from 10 to 0 by -3 the value goes 7, 4, 1, -2 and counts on.
    if (m_Value == m_EndValue)
    {
        OnTimerEnded();
    }
    return m_IsEnabled;
}

Engine::Routine UITimer::Count(Engine::Ref<UITimer> timer)
{
    if (!timer.Get() || !timer.Get()->m_IsEnabled)
    {
        co_return;
    }
    // Waiting before the first step leaves the starting value up for a full second.
    co_await Engine::WaitSeconds{1.0f};
    // The timer may go while its host counts for it (a host other than itself).
    while (UITimer* self = timer.Get())
    {
        if (!self->Step())
        {
            co_return;
        }
        co_await Engine::WaitSeconds{1.0f};
    }
}

} // namespace Framework::UI
