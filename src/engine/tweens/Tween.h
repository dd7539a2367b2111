#pragma once
// A cheap handle to one value animation, for setting it up after creation (ease, delay, completion)
// and for killing it. It reads as inactive once the tween has ended, been killed, or lost its target;
// it belongs to the runtime that made it and must not outlive it.

#include "engine/tweens/Easing.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace Engine
{

class TweenSystem;

class Tween
{
public:
    Tween() = default;

    bool IsActive() const;
    Tween& SetEase(Ease ease);
    // An unknown name keeps the current ease and logs an error.
    Tween& SetEase(std::string_view name);
    // Seconds of game time before it starts (and reads its start value).
    Tween& SetDelay(float seconds);
    // Runs once after the final value is written; never for a kill without completion or a lost target.
    Tween& OnComplete(std::function<void()> action);
    // With complete: jumps to the end value and runs the completion, as if it had ended.
    void Kill(bool complete = false);

private:
    friend class TweenSystem;
    Tween(TweenSystem* system, uint32_t index, uint32_t generation)
        : m_System(system), m_Index(index), m_Generation(generation)
    {
    }

    TweenSystem* m_System = nullptr;
    uint32_t m_Index = 0;
    uint32_t m_Generation = 0;
};

} // namespace Engine
