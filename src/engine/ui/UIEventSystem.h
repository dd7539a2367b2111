#pragma once
// Routes the player's input to widgets: the pointer (mouse or first finger) for hover, press,
// release, click, drag and wheel, against what is drawn on top; the keyboard and pad for focus
// (arrows, d-pad or stick to the nearest selectable that way, Enter / A to press, Esc / B for back).

#include "engine/core/Ref.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UIListenerList.h"

#include <glm/vec2.hpp>
#include <vector>

namespace Engine
{

class Input;
class SceneObject;
class UISelectable;
class UISystem;

class UIEventSystem
{
public:
    // The current runtime's event system (its UI system's), added on first use.
    static UIEventSystem& Get();

    // Esc or the pad's B: the game decides what back means (close a window, leave a match).
    UIListenerList<>& OnBack() { return m_OnBack; }

    UISelectable* Selected() const { return m_Selected.Get(); }
    // Moves keyboard and pad focus (nullptr: none).
    void SetSelected(UISelectable* selectable);
    // The focus came from keys or a pad (it is drawn with a frame then); a pointer press ends it.
    bool FocusShown() const { return m_FocusShown; }
    // The topmost widget that stops pointers at this screen point, or nullptr.
    SceneObject* HitTest(const glm::vec2& point) const;
    // The pointer is over a widget that stops it (touch look areas ignore such pointers).
    bool IsPointerOverWidget() const { return m_Hovered.Get() != nullptr; }
    SceneObject* Hovered() const { return m_Hovered.Get(); }

    // One frame of events from input (the UI system calls it after layout).
    void Process(Input* input, float unscaledDelta);
    // Moves focus from the selected widget to the nearest navigable one in that direction.
    void Navigate(UIMoveDirection direction);

    // Pixels the pointer may move while pressed before it becomes a drag.
    static constexpr float DragThreshold = 10.0f;

private:
    friend class UISystem;
    explicit UIEventSystem(UISystem& system) : m_System(system) {}

    void ProcessPointer(Input& input);
    void ProcessNavigation(Input& input, float unscaledDelta);
    void UpdateHover(SceneObject* hit, const UIPointerEvent& event);
    void Release(const UIPointerEvent& event, SceneObject* hit);
    template <class Hook> SceneObject* Bubble(SceneObject* from, Hook hook, const UIPointerEvent& event);
    void ForEachHandler(SceneObject* object, void (*call)(UIEventHandler&, const UIPointerEvent&),
                        const UIPointerEvent& event);

    UISystem& m_System;
    UIListenerList<> m_OnBack;
    Ref<UISelectable> m_Selected;
    bool m_FocusShown = false;
    Ref<SceneObject> m_Hovered;
    Ref<SceneObject> m_Pressed;    // took the press
    Ref<SceneObject> m_PressedHit; // under the pointer at the press
    Ref<SceneObject> m_Dragged;    // took the drag
    bool m_PointerHeld = false;
    bool m_ClickEligible = false;
    glm::vec2 m_PressPosition{0.0f};
    glm::vec2 m_LastPointer{0.0f};
    float m_RepeatTimer = 0.0f;
    int m_HeldDirection = -1;
    std::vector<UIEventHandler*> m_Handlers;
    std::vector<UISelectable*> m_Candidates;
};

} // namespace Engine
