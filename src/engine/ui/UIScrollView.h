#pragma once
// A scrolling window onto a bigger content rectangle: dragged, wheeled, coasting after a fling
// (inertia), held inside its bounds (clamped) or pulled back like elastic, and drawing its content
// clipped to its viewport. Position 0 is the bottom (or left) of the content, 1 the top (or right).

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UIListenerList.h"

#include <glm/vec2.hpp>

namespace Engine
{

class UIScrollView : public Component, public UIEventHandler
{
public:
    enum class MovementType
    {
        Elastic,
        Clamped,
        Unrestricted,
    };

    // The content moves; the viewport (default: this object's rectangle) clips it.
    void SetContent(RectTransform* content) { m_Content = content; }
    RectTransform* Content() const { return m_Content.Get(); }
    void SetViewport(RectTransform* viewport) { m_Viewport = viewport; }
    RectTransform* Viewport() const;

    bool Horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool horizontal) { m_Horizontal = horizontal; }
    bool Vertical() const { return m_Vertical; }
    void SetVertical(bool vertical) { m_Vertical = vertical; }
    MovementType Movement() const { return m_Movement; }
    void SetMovementType(MovementType type) { m_Movement = type; }
    // Seconds for elastic overshoot to spring most of the way back.
    void SetElasticity(float seconds) { m_Elasticity = seconds; }
    bool Inertia() const { return m_Inertia; }
    void SetInertia(bool inertia) { m_Inertia = inertia; }
    // Fraction of the speed left after one second of coasting.
    void SetDecelerationRate(float rate) { m_DecelerationRate = rate; }
    // Reference units per wheel step.
    void SetScrollSensitivity(float units) { m_ScrollSensitivity = units; }
    bool ClipsContent() const { return m_Clip; }
    void SetClipsContent(bool clip) { m_Clip = clip; }

    // Screen pixels a second.
    const glm::vec2& Velocity() const { return m_Velocity; }
    void SetVelocity(const glm::vec2& velocity) { m_Velocity = velocity; }
    bool IsDragging() const { return m_Dragging; }

    // 0 = bottom, 1 = top (0 also when the content fits).
    float VerticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float position) { SetNormalizedPosition(1, position); }
    float HorizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float position) { SetNormalizedPosition(0, position); }
    UIListenerList<const glm::vec2&>& OnValueChanged() { return m_OnValueChanged; }

    // Movement of one frame: coasting, springing back (the frame calls it after the events).
    // Returns whether the content moved.
    bool Advance(float deltaTime);

    bool OnPointerDown(const UIPointerEvent& event) override;
    bool OnBeginDrag(const UIPointerEvent& event) override;
    void OnDrag(const UIPointerEvent& event) override;
    void OnEndDrag(const UIPointerEvent& event) override;
    bool OnScroll(const UIPointerEvent& event) override;

private:
    // 1 on each axis the view scrolls along, 0 on the other: masks moves to the allowed axes.
    glm::vec2 Axes() const;
    // How far the content (moved by delta) lies outside its bounds (0 inside), in screen pixels.
    glm::vec2 Overshoot(const glm::vec2& delta = glm::vec2(0.0f)) const;
    bool MoveContent(const glm::vec2& delta);
    // axis 0 is horizontal, 1 vertical.
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float position);

    Ref<RectTransform> m_Content;
    Ref<RectTransform> m_Viewport;
    bool m_Horizontal = false;
    bool m_Vertical = true;
    MovementType m_Movement = MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    float m_ScrollSensitivity = 40.0f;
    bool m_Clip = true;

    glm::vec2 m_Velocity{0.0f};
    bool m_Dragging = false;
    glm::vec2 m_DragMoved{0.0f};
    UIListenerList<const glm::vec2&> m_OnValueChanged;
};

} // namespace Engine
