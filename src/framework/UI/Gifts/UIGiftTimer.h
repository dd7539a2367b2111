#pragma once
// A gift's countdown: steps once a second of game time from its start value down to 0, shown as
// minutes and seconds. It runs on the UI manager, so it keeps counting while the menu, the popup or
// the gift's row are hidden.

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "kitbase/Events/ListenerList.h"

#include <cstdint>

namespace Engine
{
class UIText;
}

namespace Framework::UI::Gifts
{

class UIGiftTimer : public Engine::Component
{
public:
    UIGiftTimer() = default;
    // label shows the value; without one the first label on the timer or under it is taken.
    explicit UIGiftTimer(Engine::UIText* label);

    Kitbase::ListenerList<>& OnEnd() { return m_OnEnd; }
    Kitbase::ListenerList<int32_t>& OnValueChanged() { return m_OnValueChanged; }

    int32_t Value() const { return m_Value; }
    void SetValue(int32_t value);
    bool IsEnabled() const { return m_IsEnabled; }
    bool IsInitialized() const { return m_IsInitialized; }
    int32_t ChangeStep() const { return m_ChangeStep; }
    int32_t EndValue() const { return m_EndValue; }

    // Once only: the routine host becomes the UI manager (the timer itself when there is none).
    void Initialize();
    // Counts from value towards the end value, a step each second; a running count starts over.
    void StartTimer(int32_t value);
    void StopTimer();
    void PauseTimer();
    void ResumeTimer();

protected:
    void OnCreate() override;

private:
    static Engine::Routine TimerCounter(Engine::Ref<UIGiftTimer> timer);
    void OnTimerEnded();
    void WriteValue();
    Engine::Component* Host() const;

    Kitbase::ListenerList<> m_OnEnd;
    Kitbase::ListenerList<int32_t> m_OnValueChanged;
    Engine::Ref<Engine::Component> m_RoutineHost;
    Engine::Ref<Engine::UIText> m_TimerText;
    Engine::RoutineHandle m_TimerCounter;
    int32_t m_Value = 0;
    int32_t m_ChangeStep = -1;
    int32_t m_EndValue = 0;
    bool m_IsEnabled = false;
    bool m_IsInitialized = false;
    // A paused count resumes with its next step at once.
    bool m_Paused = false;
};

} // namespace Framework::UI::Gifts
