#pragma once
// The countdown of the lava's rise at the top of the match screen: hidden until the match starts,
// then counting the current map's lava time down to zero, and hidden again at zero.

#include "framework/UI/UITimer.h"

namespace Framework::UI
{

class UILavaTimer : public UITimer
{
public:
    // Its last seconds are written in lava red.
    static constexpr int32_t WarningSeconds = 10;

    UILavaTimer() : UITimer(-1, 0) {}
    explicit UILavaTimer(Engine::UIText* label) : UITimer(-1, 0) { SetTimerText(label); }

    void OnMatchStarted();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnTimerEnded() override;
    void OnChangeValue() override { Tint(); }

private:
    // Counts from the map's time, now or, while the match screen is still hidden, once it shows.
    void Begin();
    void Tint();

    bool m_StartPending = false;
};

} // namespace Framework::UI
