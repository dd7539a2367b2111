#pragma once
// What a widget can answer from the event system. Each hook returns whether this widget takes the
// event; one it does not take goes on to the widget's parents (a drag on a button inside a scroll
// view scrolls the view).

#include <glm/vec2.hpp>

namespace Engine
{

struct UIPointerEvent
{
    glm::vec2 Position{0.0f}; // screen pixels, y up
    glm::vec2 Delta{0.0f};    // moved since the last frame
    glm::vec2 PressPosition{0.0f};
    glm::vec2 Scroll{0.0f};   // wheel steps: y up is away from the user
};

enum class UIMoveDirection
{
    Left,
    Right,
    Up,
    Down,
};

class UIEventHandler
{
public:
    virtual ~UIEventHandler() = default;

    virtual void OnPointerEnter(const UIPointerEvent& event) {}
    virtual void OnPointerExit(const UIPointerEvent& event) {}
    virtual bool OnPointerDown(const UIPointerEvent& event) { return false; }
    virtual void OnPointerUp(const UIPointerEvent& event) {}
    virtual bool OnPointerClick(const UIPointerEvent& event) { return false; }
    virtual bool OnBeginDrag(const UIPointerEvent& event) { return false; }
    virtual void OnDrag(const UIPointerEvent& event) {}
    virtual void OnEndDrag(const UIPointerEvent& event) {}
    virtual bool OnScroll(const UIPointerEvent& event) { return false; }
    // Keyboard or pad focus arrived or left.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    // Enter or the pad's south button on the focused widget.
    virtual bool OnSubmitPressed() { return false; }
    // Every frame while focused, before navigation: true keeps the arrows for itself (a text field).
    virtual bool OnUpdateSelected() { return false; }
};

} // namespace Engine
