/*
 * Opens and closes a window by switching its scene object, with m_IsOpened kept in step; Show also
 * reports to the window manager, Hide does not.
 */
#include "framework/UI/Windows/UIBaseWindow.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/UI/Windows/UIWindowManager.h"

namespace Framework::UI
{

void UIBaseWindow::OnCreate()
{
    m_IsOpened = true;
    if (Engine::RectTransform* rect = GetComponent<Engine::RectTransform>())
    {
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
}

void UIBaseWindow::Show(bool)
{
    m_IsOpened = true;
    if (UIWindowManager* windows = UIWindowManager::Instance())
    {
        // Told before activation, when IsOpened is already true.
        windows->OnWindowShowed(this);
    }
    Owner().SetActive(true);
}

void UIBaseWindow::Hide(bool)
{
    m_IsOpened = false;
    Owner().SetActive(false);
}

} // namespace Framework::UI
