#pragma once
// The look area: a drag across it turns the camera as the mouse would, in screen pixels times a
// sensitivity. Pointers that start on a button or the stick never reach it.

#include "engine/core/Ref.h"
#include "engine/ui/UIEventHandler.h"
#include "framework/UI/Menu/UIInputElement.h"

namespace Framework::UI
{

class UITouchControls;

class UITouchLookArea : public UIInputElement, public Engine::UIEventHandler
{
public:
    // Degrees of turn per screen pixel dragged.
    static constexpr float Sensitivity = 0.2f;

    UITouchLookArea() = default;
    explicit UITouchLookArea(UITouchControls* controls) : m_Controls(controls) {}

    bool OnPointerDown(const Engine::UIPointerEvent& event) override { return true; }
    bool OnBeginDrag(const Engine::UIPointerEvent& event) override { return true; }
    void OnDrag(const Engine::UIPointerEvent& event) override;

protected:
    // A turn lasts the frame the drag moved in: what was written for the last frame goes.
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Write(float x, float y);

    Engine::Ref<UITouchControls> m_Controls;
    bool m_Turning = false;
};

} // namespace Framework::UI
