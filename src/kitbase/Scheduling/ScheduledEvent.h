#pragma once
// One delayed call of the scheduler: due at EndTime (game seconds), never in the frame that made it.
// Callers keep the shared handle Schedule returns when they may need to cancel it.

#include "kitbase/Events/Action.h"

#include <cstdint>

namespace Kitbase
{

class ScheduledEvent
{
public:
    // EndTime = current game time + delay, added in single precision.
    ScheduledEvent(float delay, int frame, Action<> action);

    float EndTime() const { return m_EndTime; }
    float Delay() const { return m_Delay; }
    int ScheduleFrame() const { return m_ScheduleFrame; }
    const Kitbase::Action<>& Action() const { return m_Action; }

    // Calls the action, then removes the event from the scheduler.
    void Invoke();
    void Cancel();
    // 0 once due, else EndTime - now.
    float GetRemainingTime() const;
    // From 0 when scheduled to 1 when due.
    float GetProgress() const;

private:
    friend class Scheduler;

    float m_EndTime;
    float m_Delay;
    int m_ScheduleFrame;
    Kitbase::Action<> m_Action;
    uint64_t m_Sequence = 0; // scheduling order, for finding the event in the pending list
};

} // namespace Kitbase
