#pragma once
// The on-screen stick: dragging the knob away from the base's centre runs the player that way, as
// far as the knob is pulled; letting go stops.

#include "engine/core/Ref.h"
#include "engine/ui/UIEventHandler.h"
#include "framework/UI/Menu/UIInputElement.h"

#include <glm/vec2.hpp>

namespace Engine
{
class RectTransform;
}

namespace Framework::UI
{

class UITouchControls;

class UITouchStick : public UIInputElement, public Engine::UIEventHandler
{
public:
    UITouchStick() = default;
    UITouchStick(UITouchControls* controls, Engine::RectTransform* knob);

    // Where the stick is pulled: each axis -1 to 1.
    glm::vec2 Value() const { return m_Value; }

    bool OnPointerDown(const Engine::UIPointerEvent& event) override;
    void OnPointerUp(const Engine::UIPointerEvent& event) override;
    bool OnBeginDrag(const Engine::UIPointerEvent& event) override { return true; }
    void OnDrag(const Engine::UIPointerEvent& event) override;
    void OnEndDrag(const Engine::UIPointerEvent& event) override;

protected:
    void OnDisable() override;

private:
    void Pull(const glm::vec2& screenPoint);
    void Set(const glm::vec2& value);

    Engine::Ref<UITouchControls> m_Controls;
    Engine::Ref<Engine::RectTransform> m_Knob;
    glm::vec2 m_Value{0.0f};
};

} // namespace Framework::UI
