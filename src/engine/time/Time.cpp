/*
 * Forwards to the clock of whichever runtime is current at the moment of the call, so switching
 * runtimes switches the clock being read or set.
 */
#include "engine/time/Time.h"

#include "engine/runtime/Runtime.h"

namespace Engine
{

const Clock& Time::GetClock()
{
    return Runtime::Current().GetClock();
}

void Time::SetTimeScale(float scale)
{
    Runtime::Current().GetClock().SetTimeScale(scale);
}

void Time::SetTargetFrameRate(int rate)
{
    Runtime::Current().GetClock().SetTargetFrameRate(rate);
}

void Time::SetVSyncCount(int count)
{
    Runtime::Current().GetClock().SetVSyncCount(count);
}

} // namespace Engine
