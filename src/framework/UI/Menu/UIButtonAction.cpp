/*
 * Ties the virtual OnClick to the click event of the button beside it, from creation until
 * destruction.
 */
#include "framework/UI/Menu/UIButtonAction.h"

#include "engine/ui/UIButton.h"

namespace Framework::UI
{

void UIButtonAction::OnCreate()
{
    m_Button = GetComponent<Engine::UIButton>();
    if (Engine::UIButton* button = m_Button.Get())
    {
        button->OnClick().AddListener(this, &UIButtonAction::OnClick);
    }
}

void UIButtonAction::OnDestroy()
{
    // The button can be gone before this component, so the reference is checked again.
    if (Engine::UIButton* button = m_Button.Get())
    {
        button->OnClick().RemoveListener(this, &UIButtonAction::OnClick);
    }
}

} // namespace Framework::UI
