#pragma once
// Paces the windowed loop at a target frame rate by sleeping (never spinning) until the next frame
// is due, and measures the real time each frame took for the runtime.

#include <chrono>

namespace Engine
{

class FrameLimiter
{
public:
    explicit FrameLimiter(int targetFrameRate = 60);

    // 0 or less: no limit (vsync, if on, paces the loop instead).
    void SetTargetFrameRate(int rate) { m_TargetFrameRate = rate; }
    int TargetFrameRate() const { return m_TargetFrameRate; }

    // Sleeps until the next frame is due; returns the real seconds since the previous call.
    double WaitForNextFrame();

private:
    using Clock = std::chrono::steady_clock;

    int m_TargetFrameRate;
    Clock::time_point m_Deadline;
    Clock::time_point m_Last;
};

} // namespace Engine
