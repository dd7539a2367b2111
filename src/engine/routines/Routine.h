#pragma once
// Timed routines: C++20 coroutines hosted by a component. A routine waits for game seconds, frames,
// a condition or another routine; the runtime resumes it in the frame's routine phase.
//
//     Routine Blink()
//     {
//         co_await WaitSeconds{0.25f};
//         co_await NextFrame{};
//     }

#include <coroutine>
#include <cstdint>
#include <functional>

namespace Engine
{

// Due in the first frame whose game time is at least the start time plus Seconds.
struct WaitSeconds
{
    float Seconds = 0.0f;
};

// Due Frames frames later; 0 frames does not wait at all.
struct WaitFrames
{
    int Frames = 1;
};

struct NextFrame
{
};

// Checked once per frame until it holds.
struct WaitUntil
{
    std::function<bool()> Condition;
};

// What a running routine (and the sub-routines it waits on) is waiting for, and where it resumes.
struct RoutineContext
{
    enum class WaitKind
    {
        None,
        Frames,
        Seconds,
        Condition,
    };

    std::coroutine_handle<> Leaf;
    WaitKind Kind = WaitKind::None;
    int TargetFrame = 0;
    float TargetTime = 0.0f;
    std::function<bool()> Condition;

    bool IsDue(int frame, float time) const;
};

class Routine;
struct SubRoutineAwaiter;

class Routine
{
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter
    {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle handle) noexcept;
        void await_resume() noexcept {}
    };

    struct WaitAwaiter
    {
        RoutineContext::WaitKind Kind;
        int Frames = 0;
        float Seconds = 0.0f;
        std::function<bool()> Condition;

        bool await_ready() const noexcept;
        void await_suspend(Handle handle);
        void await_resume() noexcept {}
    };

    struct promise_type
    {
        RoutineContext OwnContext;
        RoutineContext* Context = &OwnContext;
        std::coroutine_handle<> Parent;
        int Holders = 0;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        WaitAwaiter await_transform(WaitSeconds wait);
        WaitAwaiter await_transform(WaitFrames wait);
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(WaitUntil wait);
        SubRoutineAwaiter await_transform(Routine child);
    };

    Routine() = default;
    Routine(const Routine& other);
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine other) noexcept;
    ~Routine();

    bool Valid() const { return static_cast<bool>(m_Handle); }
    bool Done() const { return !m_Handle || m_Handle.done(); }
    // Runs until the next wait, from where it stopped (a fresh routine from its start). Any wait it
    // was in is dropped.
    void Resume();
    RoutineContext* Context() const { return m_Handle ? m_Handle.promise().Context : nullptr; }

private:
    friend struct SubRoutineAwaiter;
    explicit Routine(Handle handle);

    Handle m_Handle;
};

// Waiting on a routine starts it at once; the waiting routine resumes in the frame it ends.
struct SubRoutineAwaiter
{
    Routine Child;

    bool await_ready() const noexcept;
    std::coroutine_handle<> await_suspend(Routine::Handle handle);
    void await_resume() noexcept {}
};

// Names one started routine so that its host can stop it.
struct RoutineHandle
{
    uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

} // namespace Engine
