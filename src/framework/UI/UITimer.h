#pragma once
// A whole-second counter shown as minutes and seconds ("01:15"): each second of game time it adds
// its step to its value, and it ends when the value lands exactly on its end value. The lava
// countdown, the power-up buttons' draining timers and the gift timers are made of it.

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "kitbase/Events/ListenerList.h"

#include <cstdint>
#include <string>

namespace Engine
{
class UIText;
}

namespace Framework::UI
{

class UITimer : public Engine::Component
{
public:
    UITimer() = default;
    UITimer(int32_t changeStep, int32_t endValue) : m_ChangeStep(changeStep), m_EndValue(endValue) {}

    Kitbase::ListenerList<>& OnEnd() { return m_OnEnd; }
    // Raised after every step with the new value.
    Kitbase::ListenerList<int32_t>& OnValueChanged() { return m_OnValueChanged; }

    // The component whose routines count; the timer itself when none is set. A host that stays
    // shown (the UI manager) keeps a timer counting while its own widget is hidden.
    Engine::Component* RoutineHost() const { return m_RoutineHost.Get(); }
    void SetRoutineHost(Engine::Component* host) { m_RoutineHost = host; }

    int32_t Value() const { return m_Value; }
    // Stores value and writes it into the label, formatted.
    void SetValue(int32_t value);
    bool IsEnabled() const { return m_IsEnabled; }
    bool IsInitialized() const { return m_IsInitialized; }
    int32_t ChangeStep() const { return m_ChangeStep; }
    void SetChangeStep(int32_t step) { m_ChangeStep = step; }
    int32_t EndValue() const { return m_EndValue; }
    void SetEndValue(int32_t value) { m_EndValue = value; }
    // The label the value is written into: the first one on the timer or its children, found once.
    Engine::UIText* TimerText() const { return m_TimerText.Get(); }
    // Configuration: the label to write into instead of the first one found (an outlined label's
    // face rather than its outline).
    void SetTimerText(Engine::UIText* text);

    // Once only: the host, the label.
    virtual void Initialize();
    // Counts from value; a running timer is stopped (reset to its end value) first.
    virtual void StartTimer(int32_t value);
    // Stops counting and resets the value to the end value.
    virtual void StopTimer();
    // Stops counting and keeps the value; ResumeTimer takes its next step at once.
    void PauseTimer();
    void ResumeTimer();

    // "MM:SS" of value; whole hours are dropped.
    virtual std::string FormatValue() const;
    static std::string Format(int32_t value);

protected:
    void OnCreate() override;
    virtual void OnTimerEnded();
    // After every step, once the listeners heard it.
    virtual void OnChangeValue() {}

private:
    static Engine::Routine Count(Engine::Ref<UITimer> timer);
    // Runs one step; false once the routine should end.
    bool Step();
    Engine::Component& Host();

    Kitbase::ListenerList<> m_OnEnd;
    Kitbase::ListenerList<int32_t> m_OnValueChanged;
    Engine::Ref<Engine::Component> m_RoutineHost;
    Engine::Ref<Engine::UIText> m_TimerText;
    Engine::Routine m_TimerCounter;
    Engine::RoutineHandle m_CounterHandle;
    int32_t m_Value = 0;
    int32_t m_ChangeStep = 1;
    int32_t m_EndValue = 0;
    bool m_IsEnabled = false;
    bool m_IsInitialized = false;
};

} // namespace Framework::UI
