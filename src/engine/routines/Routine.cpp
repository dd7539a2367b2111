/*
 * Passes control between timed coroutines and whoever resumes them. A wait stores its target and
 * the coroutine to continue, Leaf, in a RoutineContext; the owner polls IsDue and then calls
 * Resume, which clears the wait and continues Leaf. A sub-routine shares the context of the
 * routine waiting on it, so one poll of the outermost routine covers the whole chain. Routine
 * objects count their copies in the promise, and the last one destroys the coroutine.
 */
#include "engine/routines/Routine.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"

#include <exception>
#include <string>
#include <utility>

namespace Engine
{

bool RoutineContext::IsDue(int frame, float time) const
{
    switch (Kind)
    {
    case WaitKind::None:
        return true;
    case WaitKind::Frames:
        return frame >= TargetFrame;
    case WaitKind::Seconds:
        return time >= TargetTime;
    case WaitKind::Condition:
        // An empty condition counts as met; calling it would throw.
        return !Condition || Condition();
    }
    return true;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle handle) noexcept
{
    promise_type& promise = handle.promise();
    if (promise.Parent)
    {
        // A finished sub-routine hands control straight back to the routine that waited on it.
        promise.Context->Leaf = promise.Parent;
        promise.Context->Kind = RoutineContext::WaitKind::None;
        return promise.Parent;
    }
    // With no parent, control returns to the caller of Resume. The coroutine stays suspended at
    // its end, which is what lets Done() report it until the last holder goes.
    return std::noop_coroutine();
}

bool Routine::WaitAwaiter::await_ready() const noexcept
{
    // Only a frame wait can be skipped; WaitSeconds{0} still suspends until the next poll.
    return Kind == RoutineContext::WaitKind::Frames && Frames <= 0;
}

void Routine::WaitAwaiter::await_suspend(Handle handle)
{
    RoutineContext& context = *handle.promise().Context;
    context.Leaf = handle;
    context.Kind = Kind;
    context.Condition = nullptr;
    switch (Kind)
    {
    case RoutineContext::WaitKind::Frames:
        // In frame 10 a NextFrame wait sets 11.
        context.TargetFrame = Time::FrameCount() + Frames;
        break;
    case RoutineContext::WaitKind::Seconds:
        context.TargetTime = Time::Now() + Seconds;
        break;
    case RoutineContext::WaitKind::Condition:
        context.Condition = std::move(Condition);
        break;
    case RoutineContext::WaitKind::None:
        break;
    }
}

bool SubRoutineAwaiter::await_ready() const noexcept
{
    // Also true for an empty Routine, which keeps await_suspend from using a null handle.
    return Child.Done();
}

std::coroutine_handle<> SubRoutineAwaiter::await_suspend(Routine::Handle handle)
{
    Routine::promise_type& child = Child.m_Handle.promise();
    child.Parent = handle;
    // Waits inside the child now land in the context that is being polled.
    child.Context = handle.promise().Context;
    child.Context->Leaf = Child.m_Handle;
    child.Context->Kind = RoutineContext::WaitKind::None;
    return Child.m_Handle;
}

// The error ends here: the coroutine goes on to its final suspend, so a parent waiting on a failed
// sub-routine resumes as if it had finished.
void Routine::promise_type::unhandled_exception() noexcept
{
    try
    {
        std::rethrow_exception(std::current_exception());
    }
    catch (const std::exception& error)
    {
        Log::Error(std::string("A timed routine failed: ") + error.what());
    }
    catch (...)
    {
        Log::Error("A timed routine failed with an unknown error");
    }
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitSeconds wait)
{
    return {RoutineContext::WaitKind::Seconds, 0, wait.Seconds, nullptr};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitFrames wait)
{
    return {RoutineContext::WaitKind::Frames, wait.Frames, 0.0f, nullptr};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame)
{
    return {RoutineContext::WaitKind::Frames, 1, 0.0f, nullptr};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitUntil wait)
{
    return {RoutineContext::WaitKind::Condition, 0, 0.0f, std::move(wait.Condition)};
}

SubRoutineAwaiter Routine::promise_type::await_transform(Routine child)
{
    return {std::move(child)};
}

Routine::Routine(Handle handle) : m_Handle(handle)
{
    m_Handle.promise().Holders = 1;
    // Lets the first Resume start the body, which is suspended from creation.
    m_Handle.promise().OwnContext.Leaf = handle;
}

Routine::Routine(const Routine& other) : m_Handle(other.m_Handle)
{
    if (m_Handle)
    {
        ++m_Handle.promise().Holders;
    }
}

Routine::Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, nullptr)) {}

// Taking other by value covers copy, move and self-assignment; the previous handle is released
// when other is destroyed.
Routine& Routine::operator=(Routine other) noexcept
{
    std::swap(m_Handle, other.m_Handle);
    return *this;
}

Routine::~Routine()
{
    if (m_Handle && --m_Handle.promise().Holders == 0)
    {
        m_Handle.destroy();
    }
}

void Routine::Resume()
{
    if (Done())
    {
        return;
    }
    RoutineContext& context = *m_Handle.promise().Context;
    // Cleared before resuming, since the coroutine may store its next wait during resume().
    context.Kind = RoutineContext::WaitKind::None;
    context.Condition = nullptr;
    context.Leaf.resume();
}

} // namespace Engine
