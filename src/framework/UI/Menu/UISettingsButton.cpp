/*
 * Opens the settings window on a click, or does nothing when Find gives none.
 */
#include "framework/UI/Menu/UISettingsButton.h"

#include "framework/UI/Windows/UISettingsWindow.h"

namespace Framework::UI
{

void UISettingsButton::OnClick()
{
    if (Windows::UISettingsWindow* settings = Windows::UISettingsWindow::Find())
    {
        settings->Open();
    }
}

} // namespace Framework::UI
