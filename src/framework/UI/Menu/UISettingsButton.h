#pragma once
// The menu's Settings button: opens the settings window.

#include "framework/UI/Menu/UIButtonAction.h"

namespace Framework::UI
{

class UISettingsButton : public UIButtonAction
{
public:
    void OnClick() override;
};

} // namespace Framework::UI
