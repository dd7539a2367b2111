/*
 * Converts a pointer position into a direction no longer than 1. Pull measures the position
 * against the base, and Set stores the value, writes both axes and moves the knob. Pointer up,
 * drag end and disabling all pass zero to Set, so the player does not keep running.
 */
#include "framework/UI/Input/UITouchStick.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/UI/Input/UITouchControls.h"

#include <glm/geometric.hpp>

namespace Framework::UI
{
UITouchStick::UITouchStick(UITouchControls* controls, Engine::RectTransform* knob) : m_Controls(controls), m_Knob(knob)
{
}


bool UITouchStick::OnPointerDown(const Engine::UIPointerEvent& event)
{
    Pull(event.Position);
    return true;
}

void UITouchStick::OnPointerUp(const Engine::UIPointerEvent&)
{
    Set(glm::vec2(0.0f));
}

void UITouchStick::OnDrag(const Engine::UIPointerEvent& event)
{
    Pull(event.Position);
}

void UITouchStick::OnEndDrag(const Engine::UIPointerEvent&)
{
    Set(glm::vec2(0.0f));
}

void UITouchStick::OnDisable()
{
    Set(glm::vec2(0.0f));
}

void UITouchStick::Pull(const glm::vec2& screenPoint)
{
    Engine::RectTransform* base = GetComponent<Engine::RectTransform>();
    if (!base)
    {
        return;
    }
    // From the base's middle, wherever its pivot is; the base's half width is full tilt.
    const glm::vec4& rect = base->Rect();
    // The rect holds a corner and a size. For a base 200 wide with a centred pivot, x is -100 and
    // the middle is -100 + 100 = 0; with the pivot at the left edge it is 0 + 100 = 100.
    const glm::vec2 middle(rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f);
    const glm::vec2 local = base->ScreenToLocal(screenPoint) - middle;
    const float radius = base->Size().x * 0.5f;
    // A base without width would make the division below yield infinities or NaN.
    if (radius <= 0.0f)
    {
        return;
    }
    glm::vec2 value = local / radius;
    // Limits the length rather than each axis, which keeps the direction and stops diagonals from
    // being faster. With a radius of 100, a pull of (300, 400) gives (3, 4) of length 5 and
    // becomes (0.6, 0.8).
    if (glm::length(value) > 1.0f)
    {
        value = glm::normalize(value);
    }
    Set(value);
}

void UITouchStick::Set(const glm::vec2& value)
{
    m_Value = value;
    if (UITouchControls* controls = m_Controls.Get())
    {
        controls->SetAxis("Horizontal", value.x);
        controls->SetAxis("Vertical", value.y);
    }
    if (Engine::RectTransform* knob = m_Knob.Get())
    {
        const Engine::RectTransform* base = GetComponent<Engine::RectTransform>();
        // The knob moves less than the finger: on a base 200 wide, full tilt takes a pull of 100
        // but shifts the knob by 64.
        const float travel = base ? base->Size().x * 0.32f : 0.0f;
        knob->SetAnchoredPosition(value * travel);
    }
}

} // namespace Framework::UI
