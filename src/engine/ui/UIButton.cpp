#include "engine/ui/UIButton.h"

namespace Engine
{

void UIButton::Press()
{
    if (IsInteractableNow())
    {
        m_OnClick.Invoke();
    }
}

bool UIButton::OnPointerClick(const UIPointerEvent&)
{
    Press();
    return true;
}

bool UIButton::OnSubmitPressed()
{
    Press();
    return true;
}

} // namespace Engine
