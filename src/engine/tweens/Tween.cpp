/*
 * Each call looks the slot up again by index and generation, so a handle to an ended tween changes
 * nothing, even if its slot now serves another. A default-built handle has no system and is
 * skipped too.
 */
#include "engine/tweens/Tween.h"

#include "engine/core/Log.h"
#include "engine/tweens/TweenSystem.h"

#include <string>

namespace Engine
{

bool Tween::IsActive() const
{
    return m_System && m_System->IsActive(m_Index, m_Generation);
}

Tween& Tween::SetEase(Ease ease)
{
    if (TweenSlot* slot = m_System ? m_System->Find(m_Index, m_Generation) : nullptr)
    {
        slot->Curve = ease;
    }
    return *this;
}

Tween& Tween::SetEase(std::string_view name)
{
    if (const auto ease = Easing::FromName(name))
    {
        return SetEase(*ease);
    }
    Log::Error("Tween: unknown ease \"" + std::string(name) + "\"");
    return *this;
}

// The delay is counted down before anything else in a step, so setting one on a running tween
// pauses it.
Tween& Tween::SetDelay(float seconds)
{
    if (TweenSlot* slot = m_System ? m_System->Find(m_Index, m_Generation) : nullptr)
    {
        slot->Delay = seconds;
    }
    return *this;
}

// Replaces any action set earlier.
Tween& Tween::OnComplete(std::function<void()> action)
{
    if (TweenSlot* slot = m_System ? m_System->Find(m_Index, m_Generation) : nullptr)
    {
        slot->Complete = std::move(action);
    }
    return *this;
}

void Tween::Kill(bool complete)
{
    if (m_System)
    {
        m_System->Kill(m_Index, m_Generation, complete);
    }
}

} // namespace Engine
