#pragma once
// Runs a callback once after a delay in game seconds, or in the next frame. One component on its own
// scene object ("[Kitbase] Scheduler", created on first use, kept across scene changes) runs the
// due calls in its per-frame update; everything else is class-wide.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "kitbase/Events/Action.h"
#include "kitbase/Scheduling/ScheduledEvent.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace Kitbase
{

class Scheduler final : public Engine::Component
{
public:
    // The delay SkipFrame uses: the smallest positive float. Flush-to-zero would make it 0 (a call
    // at once), so the build refuses fast-math.
    static constexpr float SkipFrameDelay = std::numeric_limits<float>::denorm_min();

    static Scheduler* Instance();

    // Schedules action delay seconds from now; a zero delay calls it at once and returns none, as
    // does an empty action (which is not called).
    static std::shared_ptr<ScheduledEvent> Schedule(float delay, Action<> action);
    // Runs action in the next frame.
    static void SkipFrame(Action<> action);
    // Removes a pending event; nothing for none.
    static void Cancel(const std::shared_ptr<ScheduledEvent>& scheduledEvent);
    // Removes a pending event, or logs that it is not pending.
    static void Remove(const ScheduledEvent& scheduledEvent);
    // Drops every pending event and destroys the scheduler's scene object.
    static void Clear();
    // Drops every pending event and forgets the instance, destroying nothing.
    static void DomainReset();

    static const std::vector<std::shared_ptr<ScheduledEvent>>& ScheduledEvents();
    // The number of pending events: the length of ScheduledEvents.
    static int ScheduledEventsCount();

protected:
    void OnUpdate() override;

private:
    struct State
    {
        Engine::Ref<Scheduler> Instance;
        std::vector<std::shared_ptr<ScheduledEvent>> Events;
        uint64_t NextSequence = 1;
    };

    static State& Shared();
    // Position of the first pending event scheduled after sequence.
    static size_t FirstAfter(uint64_t sequence);
    static void LogNotPending(const ScheduledEvent& scheduledEvent);
    void RunDueEvents();
};

} // namespace Kitbase
