#include "engine/render/FrameLimiter.h"

#include <thread>

namespace Engine
{

FrameLimiter::FrameLimiter(int targetFrameRate)
    : m_TargetFrameRate(targetFrameRate), m_Deadline(Clock::now()), m_Last(m_Deadline)
{
}

double FrameLimiter::WaitForNextFrame()
{
    if (m_TargetFrameRate > 0)
    {
        auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / m_TargetFrameRate));
        m_Deadline += period;
        Clock::time_point now = Clock::now();
        // After a long stall, start pacing again from now instead of racing to catch up.
        if (now > m_Deadline + period)
        {
            m_Deadline = now;
        }
        std::this_thread::sleep_until(m_Deadline);
    }
    Clock::time_point now = Clock::now();
    double seconds = std::chrono::duration<double>(now - m_Last).count();
    m_Last = now;
    return seconds;
}

} // namespace Engine
