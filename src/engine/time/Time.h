/*
 * Reads go through GetClock on each call, and callers get only a const clock, so changes have to
 * pass through the three setters. PhysicsStep is a constant and needs no current runtime.
 */
#pragma once
// Class-wide access to the current runtime's clock, for game code that asks "what time is it".

#include "engine/time/Clock.h"

namespace Engine
{

class Time
{
public:
    static const Clock& GetClock();

    static float Now() { return GetClock().Now(); }
    // Gives 0.02 inside a physics step while the time scale is above zero, so code that integrates
    // by it works in both places.
    static float DeltaTime() { return GetClock().DeltaTime(); }
    static float UnscaledDeltaTime() { return GetClock().UnscaledDeltaTime(); }
    static float PhysicsStep() { return Clock::PhysicsStep; }
    static int FrameCount() { return GetClock().FrameCount(); }
    static float TimeScale() { return GetClock().TimeScale(); }
    static void SetTimeScale(float scale);
    static int TargetFrameRate() { return GetClock().TargetFrameRate(); }
    static void SetTargetFrameRate(int rate);
    static int VSyncCount() { return GetClock().VSyncCount(); }
    static void SetVSyncCount(int count);
    static bool InPhysicsStep() { return GetClock().InPhysicsStep(); }
    static float RealTimeSinceStart() { return GetClock().RealTimeSinceStart(); }
};

} // namespace Engine
