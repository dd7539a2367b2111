/*
 * Pauses through the pause window on a click, or does nothing when Find gives none.
 */
#include "framework/UI/Menu/UIPauseButton.h"

#include "framework/UI/Windows/UIPauseWindow.h"

namespace Framework::UI
{

void UIPauseButton::OnClick()
{
    if (Windows::UIPauseWindow* pause = Windows::UIPauseWindow::Find())
    {
        pause->Pause();
    }
}

} // namespace Framework::UI
