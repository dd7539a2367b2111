/*
 * Passes a click on to the framework's StartGame when there is a framework instance.
 */
#include "framework/UI/Menu/UIStartButton.h"

#include "framework/Core/FrameworkManager.h"

namespace Framework::UI
{

void UIStartButton::OnClick()
{
    if (FrameworkManager* framework = FrameworkManager::Instance())
    {
        framework->StartGame();
    }
}

} // namespace Framework::UI
