#pragma once
// The main menu's window: the logo, the start and exit buttons and the coin counter sit in it.

#include "framework/UI/Windows/UIBaseWindow.h"

namespace Framework::UI
{

class UIMenuWindow : public UIBaseWindow
{
};

} // namespace Framework::UI
