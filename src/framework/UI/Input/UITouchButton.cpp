#include "framework/UI/Input/UITouchButton.h"

#include "engine/scene/SceneObject.h"
#include "framework/UI/Input/UITouchControls.h"
#include "framework/UI/UIManager.h"

namespace Framework::UI
{

bool UITouchButton::OnPointerDown(const Engine::UIPointerEvent&)
{
    Hold(true);
    return true;
}

void UITouchButton::OnPointerUp(const Engine::UIPointerEvent&)
{
    Hold(false);
}

void UITouchButton::OnDisable()
{
    Hold(false);
}

void UITouchButton::Hold(bool held)
{
    if (held == m_Held)
    {
        return;
    }
    m_Held = held;
    // Scaled down a little while held, so the press shows under the finger.
    GetTransform().SetLocalScale(glm::vec3(held ? 0.92f : 1.0f));
    if (!m_Controls.Get())
    {
        // A button outside the touch controls' tree (the match screen's interact button) writes
        // through the controls all the same.
        Engine::SceneObject* input = UIManager::Instance() ? UIManager::Instance()->Input() : nullptr;
        m_Controls = input ? input->GetComponent<UITouchControls>() : nullptr;
    }
    if (UITouchControls* controls = m_Controls.Get())
    {
        if (held)
        {
            controls->Press(m_ButtonName);
        }
        else
        {
            controls->Release(m_ButtonName);
        }
    }
}

} // namespace Framework::UI
