/*
 * Advances real and scaled time once per frame, then hands out the physics steps that have come
 * due. Call BeginFrame first, then BeginPhysicsStep until it returns false, which also leaves step
 * mode.
 */
#include "engine/time/Clock.h"

namespace Engine
{

void Clock::BeginFrame(double unscaledDelta)
{
    if (unscaledDelta < 0.0)
    {
        unscaledDelta = 0.0;
    }
    ++m_Frame;
    m_RealTime += unscaledDelta;
    m_UnscaledDelta = static_cast<float>(unscaledDelta);
    double scaled = unscaledDelta * m_TimeScale;
    m_Delta = static_cast<float>(scaled);
    m_Time += scaled;
    // Drops excess backlog: after a 1 s frame at scale 1, 16 steps of 0.02 s run instead of 50.
    if (m_Time - m_StepTime > MaxStepBacklog)
    {
        m_StepTime = m_Time - MaxStepBacklog;
    }
}

float Clock::StepFraction() const
{
    const double fraction = (m_Time - m_StepTime) / PhysicsStep;
    return static_cast<float>(fraction < 0.0 ? 0.0 : (fraction > 1.0 ? 1.0 : fraction));
}

bool Clock::BeginPhysicsStep()
{
    // A small tolerance keeps 0.02 s frames from drifting into skipped steps.
    if (m_TimeScale <= 0.0f || m_StepTime + PhysicsStep > m_Time + 1e-9)
    {
        m_InStep = false;
        return false;
    }
    m_StepTime += PhysicsStep;
    m_InStep = true;
    return true;
}

} // namespace Engine
