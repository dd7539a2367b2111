/*
 * Selects the button beside it when shown. Before the start OnEnable does nothing, leaving the
 * first focus to OnStart.
 */
#include "framework/UI/Layout/UIFocusOnShow.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"

namespace Framework::UI
{

void UIFocusOnShow::OnEnable()
{
    if (HasStarted())
    {
        Focus();
    }
}

void UIFocusOnShow::Focus()
{
    if (Engine::UIButton* button = GetComponent<Engine::UIButton>())
    {
        button->Select();
    }
}

} // namespace Framework::UI
