#pragma once
// Game time for one runtime: scaled time, frame delta, the fixed physics step, the frame counter,
// the time scale and the frame-rate settings. Game time is kept in double and read as float.

namespace Engine
{

class Clock
{
public:
    static constexpr float PhysicsStep = 0.02f;
    // A long frame never runs more than this much physics at once.
    static constexpr double MaxStepBacklog = 1.0 / 3.0;

    float Now() const { return static_cast<float>(m_InStep ? m_StepTime : m_Time); }
    double NowPrecise() const { return m_InStep ? m_StepTime : m_Time; }
    // The scaled frame delta; inside a physics step, the step length.
    float DeltaTime() const { return m_InStep ? PhysicsStep * (m_TimeScale > 0.0f ? 1.0f : 0.0f) : m_Delta; }
    float UnscaledDeltaTime() const { return m_UnscaledDelta; }
    float RealTimeSinceStart() const { return static_cast<float>(m_RealTime); }
    int FrameCount() const { return m_Frame; }
    bool InPhysicsStep() const { return m_InStep; }
    // How far game time is past the last physics step, in steps: 0 just after a step, towards 1
    // just before the next. Drawing places physics-driven objects by it.
    float StepFraction() const;

    float TimeScale() const { return m_TimeScale; }
    void SetTimeScale(float scale) { m_TimeScale = scale < 0.0f ? 0.0f : scale; }

    int TargetFrameRate() const { return m_TargetFrameRate; }
    void SetTargetFrameRate(int rate) { m_TargetFrameRate = rate; }
    int VSyncCount() const { return m_VSyncCount; }
    void SetVSyncCount(int count) { m_VSyncCount = count; }

    // Starts a frame that took unscaledDelta seconds of real time.
    void BeginFrame(double unscaledDelta);
    // Enters the next physics step if one is due; false when the frame has no more steps.
    bool BeginPhysicsStep();
    void EndPhysicsStep() { m_InStep = false; }

private:
    double m_Time = 0.0;
    double m_StepTime = 0.0;
    double m_RealTime = 0.0;
    float m_Delta = 0.0f;
    float m_UnscaledDelta = 0.0f;
    float m_TimeScale = 1.0f;
    int m_Frame = 0;
    int m_TargetFrameRate = 60;
    int m_VSyncCount = 1;
    bool m_InStep = false;
};

} // namespace Engine
