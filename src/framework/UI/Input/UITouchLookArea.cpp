#include "framework/UI/Input/UITouchLookArea.h"

#include "engine/scene/SceneObject.h"
#include "framework/UI/Input/UITouchControls.h"

namespace Framework::UI
{

void UITouchLookArea::OnDrag(const Engine::UIPointerEvent& event)
{
    Write(event.Delta.x * Sensitivity, event.Delta.y * Sensitivity);
}

void UITouchLookArea::OnUpdate()
{
    if (m_Turning)
    {
        Write(0.0f, 0.0f);
    }
}

void UITouchLookArea::OnDisable()
{
    Write(0.0f, 0.0f);
}

void UITouchLookArea::Write(float x, float y)
{
    m_Turning = x != 0.0f || y != 0.0f;
    if (UITouchControls* controls = m_Controls.Get())
    {
        controls->SetAxis("Mouse X", x);
        controls->SetAxis("Mouse Y", y);
    }
}

} // namespace Framework::UI
