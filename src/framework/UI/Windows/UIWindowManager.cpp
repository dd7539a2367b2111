/*
 * Swaps the current window; while the old one's Hide(true) runs, CurrentWindow() still returns
 * that old window.
 */
#include "framework/UI/Windows/UIWindowManager.h"

#include "framework/UI/Windows/UIBaseWindow.h"

namespace Framework::UI
{

void UIWindowManager::OnWindowShowed(UIBaseWindow* window)
{
    UIBaseWindow* current = m_CurrentWindow.Get();
    if (current && current != window && current->IsOpened())
    {
        current->Hide(true);
    }
    m_CurrentWindow = window;
}

} // namespace Framework::UI
