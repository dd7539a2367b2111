#pragma once
// The menu's start button: asks the framework for a game (ignored while a match exists).

#include "framework/UI/Menu/UIButtonAction.h"

namespace Framework::UI
{

class UIStartButton : public UIButtonAction
{
public:
    void OnClick() override;
};

} // namespace Framework::UI
