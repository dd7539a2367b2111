/*
 * Holds one delayed callback with its due time, and leaves the pending list through
 * Scheduler::Remove whether it is invoked or cancelled.
 */
#include "kitbase/Scheduling/ScheduledEvent.h"

#include "engine/time/Time.h"
#include "kitbase/Scheduling/Scheduler.h"

namespace Kitbase
{

ScheduledEvent::ScheduledEvent(float delay, int frame, Kitbase::Action<> action)
    : m_EndTime(Engine::Time::Now() + delay), m_Delay(delay), m_ScheduleFrame(frame), m_Action(std::move(action))
{
}

void ScheduledEvent::Invoke()
{
    if (m_Action)
    {
        m_Action();
    }
    // The event stays pending while its action runs, so an action that cancels its own event makes
    // this call log the not-pending error.
    Scheduler::Remove(*this);
}

void ScheduledEvent::Cancel()
{
    Scheduler::Remove(*this);
}

float ScheduledEvent::GetRemainingTime() const
{
    const float now = Engine::Time::Now();
    return now > m_EndTime ? 0.0f : m_EndTime - now;
}

float ScheduledEvent::GetProgress() const
{
    // A zero delay is due at once (and would divide by zero).
    if (m_Delay == 0.0f)
    {
        return 1.0f;
    }
    // With a delay of 4 and 1 second remaining this gives 0.75; once overdue, the remaining time
    // is clamped to 0 and the result stays 1.
    return (m_Delay - GetRemainingTime()) / m_Delay;
}

} // namespace Kitbase
