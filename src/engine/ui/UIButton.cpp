/*
 * Sends pointer clicks and submits through Press, which checks that the button is interactable,
 * plays the sound and then calls the listeners.
 */
#include "engine/ui/UIButton.h"

#include "engine/ui/UISystem.h"

namespace Engine
{

void UIButton::Press()
{
    if (IsInteractableNow())
    {
        if (const UISystem* ui = UISystem::Find())
        {
            ui->PlayClickSound();
        }
        m_OnClick.Invoke();
    }
}

bool UIButton::OnPointerClick(const UIPointerEvent&)
{
    Press();
    // Counts as taken even if Press found the button not interactable.
    return true;
}

void UIButton::OnPointerEnter(const UIPointerEvent& event)
{
    UISelectable::OnPointerEnter(event);
    const UISystem* ui = UISystem::Find();
    if (ui && IsInteractableNow())
    {
        ui->PlayHoverSound();
    }
}

bool UIButton::OnSubmitPressed()
{
    Press();
    return true;
}

} // namespace Engine
