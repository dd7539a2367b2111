/*
 * Leaves the running match on a click.
 */
#include "framework/UI/Menu/UIExitButton.h"

#include "framework/Core/FrameworkManager.h"

namespace Framework::UI
{

void UIExitButton::OnClick()
{
    FrameworkManager* framework = FrameworkManager::Instance();
    if (framework && framework->CurrentMatch())
    {
        // Stopping comes first: done after EndGame, it would also cut off routines started there.
        framework->StopAllRoutines();
        framework->EndGame(false);
    }
}

} // namespace Framework::UI
