#include "framework/UI/Menu/UIStartButton.h"

#include "engine/ui/UIButton.h"
#include "framework/Core/FrameworkManager.h"

namespace Framework::UI
{

void UIStartButton::OnCreate()
{
    m_Button = GetComponent<Engine::UIButton>();
    if (Engine::UIButton* button = m_Button.Get())
    {
        button->OnClick().AddListener(this, &UIStartButton::OnClick);
    }
}

void UIStartButton::OnDestroy()
{
    if (Engine::UIButton* button = m_Button.Get())
    {
        button->OnClick().RemoveListener(this, &UIStartButton::OnClick);
    }
}

void UIStartButton::OnClick()
{
    if (FrameworkManager* framework = FrameworkManager::Instance())
    {
        framework->StartGame();
    }
}

} // namespace Framework::UI
