#pragma once
// The match's pause button (top left): opens the pause screen.

#include "framework/UI/Menu/UIButtonAction.h"

namespace Framework::UI
{

class UIPauseButton : public UIButtonAction
{
public:
    void OnClick() override;
};

} // namespace Framework::UI
