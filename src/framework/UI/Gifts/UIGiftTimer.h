#pragma once
// A gift's countdown: a timer stepping once a second from its start value down to 0 that runs on the
// UI manager, so it keeps counting while the menu, the popup or the gift's row are hidden.

#include "framework/UI/UITimer.h"

namespace Framework::UI::Gifts
{

class UIGiftTimer : public UITimer
{
public:
    UIGiftTimer() : UITimer(-1, 0) {}
    // label shows the value (an outlined label's face rather than its outline).
    explicit UIGiftTimer(Engine::UIText* label);

    // The base set-up, then the UI manager becomes the host.
    void Initialize() override;
    // Set up first when that has not happened yet.
    void StartTimer(int32_t value) override;
};

} // namespace Framework::UI::Gifts
