/*
 * Scrolls a content rectangle under a viewport by changing its anchored position. Drag and wheel
 * events move it directly, while Advance, run once a frame, measures drag speed and later handles
 * coasting and the return to bounds. Both paths go through Overshoot, which measures in screen
 * pixels, and MoveContent, which converts pixels to the parent's units and tells the listeners.
 * Velocity is shared between them: dragging builds it, and a press, a wheel step or reaching a
 * bound clears it.
 */
#include "engine/ui/UIScrollView.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

namespace
{

float MatrixScale(const glm::mat4& matrix)
{
    float scale = std::sqrt(matrix[0][0] * matrix[0][0] + matrix[0][1] * matrix[0][1]);
    // A collapsed matrix counts as scale 1, because MoveContent divides by this value.
    return scale > 1e-6f ? scale : 1.0f;
}

// How far [low, high] lies outside [viewLow, viewHigh]; content smaller than the view is held at
// the view's start (top for vertical lists, left for rows).
float AxisOvershoot(float low, float high, float viewLow, float viewHigh, bool pinHigh)
{
    // The result is signed so that subtracting it from the content's position restores the bound.
    // Content from 300 to 400 in a view from 0 to 500, pinned high, gives 400 - 500 = -100, so it
    // moves up by 100.
    if (high - low < viewHigh - viewLow)
    {
        return pinHigh ? high - viewHigh : low - viewLow;
    }
    if (low > viewLow)
    {
        return low - viewLow;
    }
    if (high < viewHigh)
    {
        return high - viewHigh;
    }
    return 0.0f;
}

} // namespace

glm::vec2 UIScrollView::Axes() const
{
    return glm::vec2(m_Horizontal ? 1.0f : 0.0f, m_Vertical ? 1.0f : 0.0f);
}

RectTransform* UIScrollView::Viewport() const
{
    if (RectTransform* viewport = m_Viewport.Get())
    {
        return viewport;
    }
    return GetComponent<RectTransform>();
}

// Tests the bounds as if the content had already moved by delta, without moving it. Both axes are
// reported, so callers mask the result with Axes().
glm::vec2 UIScrollView::Overshoot(const glm::vec2& delta) const
{
    RectTransform* content = m_Content.Get();
    RectTransform* viewport = Viewport();
    if (!content || !viewport)
    {
        return glm::vec2(0.0f);
    }
    glm::vec4 view = viewport->WorldRect();
    glm::vec4 box = content->WorldRect();
    box.x += delta.x;
    box.y += delta.y;
    return glm::vec2(AxisOvershoot(box.x, box.x + box.z, view.x, view.x + view.z, false),
                     AxisOvershoot(box.y, box.y + box.w, view.y, view.y + view.w, true));
}

bool UIScrollView::MoveContent(const glm::vec2& screenDelta)
{
    RectTransform* content = m_Content.Get();
    if (!content || screenDelta == glm::vec2(0.0f))
    {
        return false;
    }
    Transform* parentTransform = content->GetTransform().Parent();
    RectTransform* parent =
        parentTransform ? parentTransform->Owner().GetComponent<RectTransform>() : nullptr;
    float scale = parent ? MatrixScale(parent->LocalToScreen()) : 1.0f;
    // Pixels become parent units here: a 30 pixel move under a parent scaled by 2 changes the
    // position by 15.
    content->SetAnchoredPosition(content->AnchoredPosition() + screenDelta / scale);
    if (parent)
    {
        // Placed again at once, so bounds read later this frame see the move.
        content->ApplyLayout(parent->Rect());
        content->UpdateScreenMatrix(parent->LocalToScreen());
    }
    if (m_OnValueChanged.Count() > 0)
    {
        m_OnValueChanged.Invoke(glm::vec2(HorizontalNormalizedPosition(), VerticalNormalizedPosition()));
    }
    return true;
}

bool UIScrollView::Advance(float deltaTime)
{
    if (!m_Content.Get() || deltaTime <= 0.0f)
    {
        return false;
    }
    const glm::vec2 axes = Axes();
    if (m_Dragging)
    {
        glm::vec2 current = m_DragMoved / deltaTime;
        // Smooths the drag speed over frames. At 0.016 s, 8 pixels is 500 pixels a second, and a
        // weight of 0.16 takes the velocity from 0 to 80. Frames without movement pull it back
        // down, so holding still before letting go weakens the fling.
        m_Velocity += (current - m_Velocity) * std::min(1.0f, deltaTime * 10.0f);
        m_DragMoved = glm::vec2(0.0f);
        return false;
    }
    glm::vec2 overshoot = Overshoot() * axes;
    glm::vec2 move(0.0f);
    for (int axis = 0; axis < 2; ++axis)
    {
        if (axes[axis] == 0.0f)
        {
            m_Velocity[axis] = 0.0f;
            continue;
        }
        if (overshoot[axis] != 0.0f && m_Movement != MovementType::Unrestricted)
        {
            // The exponential pull below never quite reaches the bound, so the last half pixel is
            // closed in one step.
            if (m_Movement == MovementType::Clamped || std::abs(overshoot[axis]) < 0.5f)
            {
                move[axis] = -overshoot[axis];
            }
            else
            {
                // Springs back: most of the way in about the elasticity's time.
                float keep = std::exp(-deltaTime * 3.0f / std::max(m_Elasticity, 0.01f));
                // With elasticity 0.1 and a 0.1 s frame, keep is exp(-3), about 0.05, so some 95%
                // of the overshoot goes.
                move[axis] = -overshoot[axis] * (1.0f - keep);
            }
            m_Velocity[axis] = 0.0f;
            continue;
        }
        if (m_Inertia)
        {
            // Raising the rate to the frame time makes the decay independent of frame rate: at
            // 0.135, two half-second steps keep about 0.37 each, or 0.135 together.
            m_Velocity[axis] *= std::pow(m_DecelerationRate, deltaTime);
            if (std::abs(m_Velocity[axis]) < 1.0f)
            {
                m_Velocity[axis] = 0.0f;
            }
            move[axis] = m_Velocity[axis] * deltaTime;
        }
        else
        {
            m_Velocity[axis] = 0.0f;
        }
    }
    bool moved = MoveContent(move);
    if (m_Movement == MovementType::Clamped)
    {
        // The coasting step may have crossed a bound, so it is measured again after the move.
        // MoveContent stands left of the || so that it runs even when moved is already true.
        moved = MoveContent(-Overshoot() * axes) || moved;
    }
    return moved;
}

bool UIScrollView::OnPointerDown(const UIPointerEvent&)
{
    // A press stops a coasting list where it is.
    m_Velocity = glm::vec2(0.0f);
    return false;
}

bool UIScrollView::OnBeginDrag(const UIPointerEvent&)
{
    if (!m_Content.Get() || !IsActiveAndEnabled())
    {
        return false;
    }
    m_Dragging = true;
    m_Velocity = glm::vec2(0.0f);
    m_DragMoved = glm::vec2(0.0f);
    return true;
}

void UIScrollView::OnDrag(const UIPointerEvent& event)
{
    if (!m_Dragging)
    {
        return;
    }
    const glm::vec2 axes = Axes();
    glm::vec2 delta = event.Delta * axes;
    if (m_Movement == MovementType::Elastic)
    {
        // Past the end the content follows the finger less and less.
        glm::vec2 after = Overshoot(delta) * axes;
        RectTransform* viewport = Viewport();
        glm::vec4 view = viewport ? viewport->WorldRect() : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
        for (int axis = 0; axis < 2; ++axis)
        {
            // Equal signs mean the drag pushes further out; dragging back towards the bounds meets
            // no resistance.
            if (after[axis] != 0.0f && delta[axis] * after[axis] > 0.0f)
            {
                float size = std::max(axis == 0 ? view.z : view.w, 1.0f);
                // In a view 300 pixels high, ending 100 pixels past the bound gives 1 / (100 * 3 /
                // 300 + 1), which halves the movement.
                float resistance = 1.0f / (std::abs(after[axis]) * 3.0f / size + 1.0f);
                delta[axis] *= resistance;
            }
        }
    }
    MoveContent(delta);
    if (m_Movement == MovementType::Clamped)
    {
        glm::vec2 back = -Overshoot() * axes;
        MoveContent(back);
        delta += back;
    }
    // Records the movement after resistance and clamping, not the raw pointer delta, so pushing
    // against a clamped end builds up no speed for Advance to use.
    m_DragMoved += delta;
}

void UIScrollView::OnEndDrag(const UIPointerEvent&)
{
    // With inertia on, the velocity stays and Advance starts coasting from it on its next call.
    m_Dragging = false;
    if (!m_Inertia)
    {
        m_Velocity = glm::vec2(0.0f);
    }
}

bool UIScrollView::OnScroll(const UIPointerEvent& event)
{
    if (!m_Content.Get() || !IsActiveAndEnabled())
    {
        return false;
    }
    RectTransform* viewport = Viewport();
    float scale = viewport ? MatrixScale(viewport->LocalToScreen()) : 1.0f;
    glm::vec2 steps = event.Scroll;
    if (!m_Vertical && m_Horizontal && steps.x == 0.0f)
    {
        // A plain wheel scrolls a row sideways.
        steps.x = -steps.y;
    }
    // Turning the wheel away from the user brings the content above into view.
    glm::vec2 delta(m_Horizontal ? steps.x * m_ScrollSensitivity * scale : 0.0f,
                    m_Vertical ? -steps.y * m_ScrollSensitivity * scale : 0.0f);
    MoveContent(delta);
    // A wheel step is held to the bounds at once, in elastic mode too, so it never leaves an
    // overshoot to spring back.
    if (m_Movement != MovementType::Unrestricted)
    {
        const glm::vec2 axes = Axes();
        MoveContent(-Overshoot() * axes);
    }
    m_Velocity = glm::vec2(0.0f);
    return true;
}

float UIScrollView::NormalizedPosition(int axis) const
{
    RectTransform* content = m_Content.Get();
    RectTransform* viewport = Viewport();
    if (!content || !viewport)
    {
        return 0.0f;
    }
    // A world rectangle is (x, y, width, height): an axis' size sits two places after its start.
    glm::vec4 view = viewport->WorldRect();
    glm::vec4 box = content->WorldRect();
    float range = box[axis + 2] - view[axis + 2];
    if (range <= 0.0f)
    {
        return 0.0f;
    }
    // Share of the hidden length lying before the view's start. A view at 100 with size 400 over
    // content at -200 with size 1000 gives 300 / 600 = 0.5. Past the bounds the result can leave 0
    // to 1.
    return (view[axis] - box[axis]) / range;
}

void UIScrollView::SetNormalizedPosition(int axis, float position)
{
    RectTransform* content = m_Content.Get();
    RectTransform* viewport = Viewport();
    if (!content || !viewport)
    {
        return;
    }
    glm::vec4 view = viewport->WorldRect();
    glm::vec4 box = content->WorldRect();
    float range = box[axis + 2] - view[axis + 2];
    if (range <= 0.0f)
    {
        return;
    }
    // Solves NormalizedPosition for the content's start. With that same view and content, position
    // 0.25 gives 100 - 0.25 * 600 = -50, a move of 150 pixels.
    float target = view[axis] - std::clamp(position, 0.0f, 1.0f) * range;
    glm::vec2 move(0.0f);
    move[axis] = target - box[axis];
    MoveContent(move);
    // Stops coasting on this axis, which would otherwise carry the content away from the position
    // just set.
    m_Velocity[axis] = 0.0f;
}

} // namespace Engine
