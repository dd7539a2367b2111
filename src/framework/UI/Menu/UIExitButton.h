#pragma once
// The exit button: leaves the running match, which counts as a loss and shows no finish window;
// without a match it does nothing.

#include "framework/UI/Menu/UIButtonAction.h"

namespace Framework::UI
{

class UIExitButton : public UIButtonAction
{
public:
    void OnClick() override;
};

} // namespace Framework::UI
