#include "framework/UI/Menu/UIExitButton.h"

#include "engine/ui/UIButton.h"
#include "framework/Core/FrameworkManager.h"

namespace Framework::UI
{

void UIExitButton::OnCreate()
{
    m_Button = GetComponent<Engine::UIButton>();
    if (Engine::UIButton* button = m_Button.Get())
    {
        button->OnClick().AddListener(this, &UIExitButton::OnClick);
    }
}

void UIExitButton::OnDestroy()
{
    if (Engine::UIButton* button = m_Button.Get())
    {
        button->OnClick().RemoveListener(this, &UIExitButton::OnClick);
    }
}

void UIExitButton::OnClick()
{
    FrameworkManager* framework = FrameworkManager::Instance();
    if (framework && framework->CurrentMatch())
    {
        framework->StopAllRoutines();
        framework->EndGame(false);
    }
}

} // namespace Framework::UI
