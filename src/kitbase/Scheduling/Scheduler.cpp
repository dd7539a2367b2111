/*
 * Runs delayed callbacks from a component's per-frame update. Schedule appends events with rising
 * sequence numbers to one class-wide list, and RunDueEvents walks it and invokes those that are
 * due, each of which then removes itself through Remove. The list is ordered by sequence, not by
 * due time, so lookups can use a binary search while a pass has to look at every event pending at
 * its start.
 */
#include "kitbase/Scheduling/Scheduler.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <string>

namespace Kitbase
{

// With a delay of zero, Schedule would call the action at once instead of in a later frame.
static_assert(Scheduler::SkipFrameDelay > 0.0f, "SkipFrame needs a positive delay");

Scheduler::State& Scheduler::Shared()
{
    static State state;
    return state;
}

Scheduler* Scheduler::Instance()
{
    State& state = Shared();
    if (!state.Instance)
    {
        Engine::Runtime& runtime = Engine::Runtime::Current();
        Engine::SceneObject& object = runtime.CreateObject("[Kitbase] Scheduler");
        state.Instance = &object.AddComponent<Scheduler>();
        runtime.MarkSurviveSceneChanges(object);
    }
    return state.Instance.Get();
}

std::shared_ptr<ScheduledEvent> Scheduler::Schedule(float delay, Action<> action)
{
    // Pending events run only from the shared component's update, so it must exist before anything
    // is queued.
    Instance();
    if (!action)
    {
        return nullptr;
    }
    // The action has already run when this returns, so there is no handle to cancel; callers must
    // expect nullptr here as well as for an empty action.
    if (delay == 0.0f)
    {
        action();
        return nullptr;
    }
    State& state = Shared();
    auto scheduled = std::make_shared<ScheduledEvent>(delay, Engine::Time::FrameCount(), std::move(action));
    scheduled->m_Sequence = state.NextSequence++;
    state.Events.push_back(scheduled);
    return scheduled;
}

void Scheduler::SkipFrame(Action<> action)
{
    // The frame check in RunDueEvents holds the action back for the rest of this frame, however
    // short the delay.
    Schedule(SkipFrameDelay, std::move(action));
}

void Scheduler::Cancel(const std::shared_ptr<ScheduledEvent>& scheduledEvent)
{
    if (scheduledEvent)
    {
        Remove(*scheduledEvent);
    }
}

size_t Scheduler::FirstAfter(uint64_t sequence)
{
    // The binary search needs ascending sequences. Appending with a growing counter and erasing
    // single elements both keep that order.
    const auto& events = Shared().Events;
    auto it = std::partition_point(events.begin(), events.end(),
                                   [sequence](const auto& e) { return e->m_Sequence <= sequence; });
    return static_cast<size_t>(it - events.begin());
}

void Scheduler::Remove(const ScheduledEvent& scheduledEvent)
{
    State& state = Shared();
    // The list stays in scheduling order, so the event's sequence finds its place.
    const size_t index = FirstAfter(scheduledEvent.m_Sequence - 1);
    // Searching after sequence - 1 gives the first event at or above the wanted one. With 3, 5 and
    // 8 pending, removing 5 finds index 1; removing an already gone 6 finds 8, whose address
    // differs, so it is logged. Sequence 0 marks an event that was never queued.
    if (scheduledEvent.m_Sequence != 0 && index < state.Events.size() && state.Events[index].get() == &scheduledEvent)
    {
        state.Events.erase(state.Events.begin() + static_cast<std::ptrdiff_t>(index));
        return;
    }
    LogNotPending(scheduledEvent);
}

void Scheduler::LogNotPending(const ScheduledEvent& scheduledEvent)
{
    std::string message = "[Kitbase.Scheduler] You are trying to remove a scheduled event, \n"
                          " but there is no such scheduled event (already removed? forgot to make it null?).";
    message += "\n Invocation actions of the scheduled event:";
    const Action<>& action = scheduledEvent.Action();
    if (action)
    {
        message += "\n " + action.DescribeTarget() + " - " + action.DescribeFunction();
    }
    else
    {
        message += "\n no invocation actions.";
    }
    Engine::Log::Error(message);
}

void Scheduler::Clear()
{
    if (Scheduler* scheduler = Shared().Instance.Get())
    {
        Engine::Runtime::Current().Destroy(scheduler->Owner());
    }
    // Forgetting the instance at once means that a component still awaiting destruction fails the
    // test in OnUpdate, and the next Schedule creates a new one. The sequence counter runs on, so
    // numbers are not reused.
    DomainReset();
}

void Scheduler::DomainReset()
{
    State& state = Shared();
    state.Events.clear();
    state.Instance = nullptr;
}

const std::vector<std::shared_ptr<ScheduledEvent>>& Scheduler::ScheduledEvents()
{
    return Shared().Events;
}

int Scheduler::ScheduledEventsCount()
{
    return static_cast<int>(Shared().Events.size());
}

void Scheduler::OnUpdate()
{
    // A second scheduler component (added by hand) must not run the class-wide list twice.
    if (Shared().Instance.Get() == this)
    {
        RunDueEvents();
    }
}

void Scheduler::RunDueEvents()
{
    State& state = Shared();
    if (state.Events.empty())
    {
        return;
    }
    // Only the events pending when the pass begins are considered, each once, in order; callbacks
    // may append or remove events, so the walk finds its place again by sequence after every call.
    const uint64_t last = state.Events.back()->m_Sequence;
    const int frame = Engine::Time::FrameCount();
    const float now = Engine::Time::Now();
    uint64_t considered = 0;
    size_t index = 0;
    while (index < state.Events.size())
    {
        ScheduledEvent* current = state.Events[index].get();
        // Events appended by callbacks carry higher numbers, so the pass ends at the first of
        // them.
        if (current->m_Sequence > last)
        {
            break;
        }
        considered = current->m_Sequence;
        if (current->m_ScheduleFrame == frame || current->m_EndTime > now)
        {
            ++index;
            continue;
        }
        // Invoke removes the event from the list, which may hold the last other reference; this
        // one keeps it alive until Invoke returns.
        std::shared_ptr<ScheduledEvent> keep = state.Events[index];
        keep->Invoke();
        // With 3, 5 and 8 pending, suppose 5 runs and its action cancels 3. Only 8 is left, now at
        // index 0, and searching after 5 finds it, whereas the old index 1 would skip it.
        index = FirstAfter(considered);
    }
}

} // namespace Kitbase
