#include "framework/UI/Gifts/UIGiftTimer.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIText.h"
#include "framework/UI/UIManager.h"

#include <string_view>

namespace Framework::UI::Gifts
{

UIGiftTimer::UIGiftTimer(Engine::UIText* label) : m_TimerText(label)
{
}

void UIGiftTimer::OnCreate()
{
    if (!m_IsInitialized)
    {
        Initialize();
    }
}

void UIGiftTimer::Initialize()
{
    if (m_IsInitialized)
    {
        return;
    }
    // Found, never created: a timer built before the interface's manager keeps itself as host until
    // the manager is there.
    m_RoutineHost = Engine::Runtime::Current().FindObjectOfType<UIManager>(true);
    if (!m_TimerText)
    {
        m_TimerText = Owner().GetComponentInChildren<Engine::UIText>(true);
    }
    m_IsInitialized = true;
}

Engine::Component* UIGiftTimer::Host() const
{
    Engine::Component* host = m_RoutineHost.Get();
    return host ? host : const_cast<UIGiftTimer*>(this);
}

void UIGiftTimer::SetValue(int32_t value)
{
    m_Value = value;
    WriteValue();
}

void UIGiftTimer::WriteValue()
{
    Engine::UIText* label = m_TimerText.Get();
    if (!label)
    {
        return;
    }
    // Minutes and seconds of the hour; whole hours are dropped. Written in place, once a second.
    const int32_t withinHour = m_Value % 3600;
    const int32_t minutes = withinHour / 60;
    const int32_t seconds = withinHour % 60;
    char text[16];
    int length = 0;
    auto two = [&](int32_t number) {
        if (number < 0)
        {
            text[length++] = '-';
            number = -number;
        }
        if (number >= 100)
        {
            text[length++] = static_cast<char>('0' + number / 100 % 10);
        }
        text[length++] = static_cast<char>('0' + number / 10 % 10);
        text[length++] = static_cast<char>('0' + number % 10);
    };
    two(minutes);
    text[length++] = ':';
    two(seconds);
    label->SetText(std::string_view(text, static_cast<size_t>(length)));
}

void UIGiftTimer::StartTimer(int32_t value)
{
    if (!m_IsInitialized)
    {
        Initialize();
    }
    if (m_IsEnabled)
    {
        StopTimer();
    }
    m_IsEnabled = true;
    m_Paused = false;
    SetValue(value);
    m_TimerCounter = Host()->StartRoutine(TimerCounter(Engine::Ref<UIGiftTimer>(this)));
}

void UIGiftTimer::StopTimer()
{
    m_IsEnabled = false;
    m_Paused = false;
    SetValue(m_EndValue);
    Host()->StopRoutine(m_TimerCounter);
    m_TimerCounter = {};
}

void UIGiftTimer::PauseTimer()
{
    if (!m_IsEnabled)
    {
        return;
    }
    m_IsEnabled = false;
    m_Paused = true;
    Host()->StopRoutine(m_TimerCounter);
    m_TimerCounter = {};
}

void UIGiftTimer::ResumeTimer()
{
    if (!m_Paused)
    {
        return;
    }
    m_Paused = false;
    m_IsEnabled = true;
    SetValue(m_Value + m_ChangeStep);
    m_OnValueChanged.Invoke(m_Value);
    if (m_Value == m_EndValue)
    {
        OnTimerEnded();
    }
    if (m_IsEnabled)
    {
        m_TimerCounter = Host()->StartRoutine(TimerCounter(Engine::Ref<UIGiftTimer>(this)));
    }
}

void UIGiftTimer::OnTimerEnded()
{
    StopTimer();
    m_OnEnd.Invoke();
}

Engine::Routine UIGiftTimer::TimerCounter(Engine::Ref<UIGiftTimer> timer)
{
    if (!timer || !timer.Get()->m_IsEnabled)
    {
        co_return;
    }
    while (true)
    {
        co_await Engine::WaitSeconds{1.0f};
        UIGiftTimer* self = timer.Get();
        if (!self)
        {
            co_return;
        }
        self->SetValue(self->m_Value + self->m_ChangeStep);
        self->m_OnValueChanged.Invoke(self->m_Value);
        if (self->m_Value == self->m_EndValue)
        {
            // Its end may start the next count at once: this one is over either way.
            self->m_TimerCounter = {};
            self->OnTimerEnded();
            co_return;
        }
        if (!self->m_IsEnabled)
        {
            co_return;
        }
    }
}

} // namespace Framework::UI::Gifts
