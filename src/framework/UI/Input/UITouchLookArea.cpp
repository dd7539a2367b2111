/*
 * Turns drag movement into mouse axis values and sets them back to zero afterwards. OnDrag writes
 * the scaled movement, and OnUpdate or OnDisable clears it, so the camera does not keep turning
 * under a still finger.
 */
#include "framework/UI/Input/UITouchLookArea.h"

#include "engine/scene/SceneObject.h"
#include "framework/Settings/GameSettingsManager.h"
#include "framework/UI/Input/UITouchControls.h"

namespace Framework::UI
{

void UITouchLookArea::OnDrag(const Engine::UIPointerEvent& event)
{
    // The player's look speed and invert reach the finger as they reach the mouse.
    const Settings::GameSettingsManager* manager = Settings::GameSettingsManager::Instance();
    const int percent = manager ? manager->Current().LookSensitivity : 100;
    const bool invert = manager && manager->Current().InvertLook;
    // At a setting of 150 the speed is 0.2 * 150 / 100 = 0.3, so a 10 pixel drag writes 3.
    const float speed = Sensitivity * static_cast<float>(percent) / 100.0f;
    Write(event.Delta.x * speed, event.Delta.y * speed * (invert ? -1.0f : 1.0f));
}

void UITouchLookArea::OnUpdate()
{
    // Zeros are written once after a turn, not every frame, because Write clears this flag when
    // both values are zero.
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
