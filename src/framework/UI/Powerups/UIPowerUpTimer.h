#pragma once
// A power-up button's draining timer: a ring over the button, full when the power-up starts,
// emptying second by second as its time runs out, and empty whenever the button shows again.

#include "engine/core/Ref.h"
#include "framework/UI/UITimer.h"

namespace Engine
{
class UIImage;
}

namespace Framework::UI::Powerups
{

class UIPowerUpTimer : public UITimer
{
public:
    UIPowerUpTimer() : UITimer(-1, 0) {}
    // image: the filled picture that drains.
    explicit UIPowerUpTimer(Engine::UIImage* image);

    int32_t StartValue() const { return m_StartValue; }
    Engine::UIImage* TimerImage() const { return m_TimerImage.Get(); }

    void StartTimer(int32_t value) override;
    void StopTimer() override;
    // The ring's fill: the value as a share of the value it started from.
    void Refresh();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnChangeValue() override { Refresh(); }

private:
    Engine::Ref<Engine::UIImage> m_TimerImage;
    int32_t m_StartValue = 1;
};

} // namespace Framework::UI::Powerups
