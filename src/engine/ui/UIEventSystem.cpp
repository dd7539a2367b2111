/*
 * Turns input into calls on the widgets' handlers. Process runs the pointer before navigation, so
 * a press that changes the focus already counts for the keys of that frame. The pointer path finds
 * the widget hit, updates the hover and then handles press, hold or release: Bubble climbs from
 * the hit to whoever takes an event, and ForEachHandler addresses one known object. Navigation
 * moves the focus in m_Selected among the selectables listed by the UISystem. Both paths set
 * m_Delivered, which Process returns.
 */
#include "engine/ui/UIEventSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UISelectable.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace Engine
{

namespace
{

// How far the stick must lean on either axis to count as pushed.
constexpr float StickThreshold = 0.5f;
// Seconds: a held stick moves the focus at once, again after 0.4, then every 0.15.
constexpr float RepeatDelay = 0.4f;
constexpr float RepeatInterval = 0.15f;

bool Contains(const glm::vec4& clip, const glm::vec2& point)
{
    // A negative clip width means no clipping.
    return clip.z < 0.0f || (point.x >= clip.x && point.y >= clip.y && point.x <= clip.x + clip.z &&
                             point.y <= clip.y + clip.w);
}

glm::vec2 Centre(const UISelectable& selectable)
{
    const RectTransform* rect = selectable.GetComponent<RectTransform>();
    if (!rect)
    {
        // A widget without a rectangle is treated as lying at the screen's origin.
        return glm::vec2(0.0f);
    }
    glm::vec4 box = rect->WorldRect();
    return glm::vec2(box.x + box.z * 0.5f, box.y + box.w * 0.5f);
}

// Whether inside is object itself or lies below it.
bool Within(const SceneObject* inside, const SceneObject& object)
{
    return inside && inside->GetTransform().IsChildOf(object.GetTransform());
}

// Whether a handler takes events now: one that is a component only while it is active and enabled.
bool Listening(UIEventHandler& handler)
{
    auto* component = dynamic_cast<Component*>(&handler);
    return !component || component->IsActiveAndEnabled();
}

} // namespace

UIEventSystem& UIEventSystem::Get()
{
    return UISystem::Get().Events();
}

SceneObject* UIEventSystem::HitTest(const glm::vec2& point) const
{
    const auto& entries = m_System.Entries();
    // Goes from the last entry to the first, so where two widgets overlap the later entry wins.
    for (size_t i = entries.size(); i-- > 0;)
    {
        const UISystem::Entry& entry = entries[i];
        // A graphic that is no raycast target lets the point through to the entries before it.
        if (!entry.Graphic->RaycastTarget() || !Contains(entry.Clip, point))
        {
            continue;
        }
        if (entry.Rect->ContainsScreenPoint(point))
        {
            return entry.Object;
        }
    }
    return nullptr;
}

void UIEventSystem::SetSelected(UISelectable* selectable)
{
    UISelectable* current = m_Selected.Get();
    if (current == selectable)
    {
        return;
    }
    // Changed before either hook runs, so a hook that asks for the selection sees the new one.
    m_Selected = selectable;
    m_Delivered = true;
    if (current)
    {
        current->OnDeselect();
    }
    if (selectable)
    {
        selectable->OnSelect();
    }
    else
    {
        // Only losing the focus altogether resets this here; for a new selection the callers
        // decide, Navigate showing it and a press hiding it.
        m_FocusShown = false;
    }
}

template <class Hook>
SceneObject* UIEventSystem::Bubble(SceneObject* from, Hook hook, const UIPointerEvent& event)
{
    // Hitting a widget counts as delivered even if no handler takes the event.
    m_Delivered = m_Delivered || from;
    for (Transform* at = from ? &from->GetTransform() : nullptr; at; at = at->Parent())
    {
        SceneObject& object = at->Owner();
        // m_Handlers is one list shared by all deliveries and refilled for each object.
        m_Handlers.clear();
        object.GetComponents(m_Handlers);
        for (UIEventHandler* handler : m_Handlers)
        {
            // The first taker ends the search: neither the object's remaining handlers nor its
            // parents see the event.
            if (Listening(*handler) && (handler->*hook)(event))
            {
                return &object;
            }
        }
    }
    return nullptr;
}

// Unlike Bubble, this calls every handler on a single object, disabled ones included, and never
// climbs. A widget disabled during a press therefore still gets its release.
void UIEventSystem::ForEachHandler(SceneObject* object, void (*call)(UIEventHandler&, const UIPointerEvent&),
                                   const UIPointerEvent& event)
{
    if (!object)
    {
        return;
    }
    m_Delivered = true;
    m_Handlers.clear();
    object->GetComponents(m_Handlers);
    for (UIEventHandler* handler : m_Handlers)
    {
        call(*handler, event);
    }
}

bool UIEventSystem::Process(Input* input, float unscaledDelta)
{
    m_Delivered = false;
    if (input)
    {
        ProcessPointer(*input);
        ProcessNavigation(*input, unscaledDelta);
    }
    return m_Delivered;
}

void UIEventSystem::UpdateHover(SceneObject* hit, const UIPointerEvent& event)
{
    SceneObject* old = m_Hovered.Get();
    if (old == hit)
    {
        return;
    }
    // Exits for what the pointer left (the old widget and the parents the new one is not under),
    // then enters for what it came into.
    for (Transform* at = old ? &old->GetTransform() : nullptr; at; at = at->Parent())
    {
        // Moving between two buttons of one panel exits the first and enters the second; the panel
        // holds both and hears nothing. With no new hit, the old widget and all its parents get
        // the exit.
        if (!Within(hit, at->Owner()))
        {
            ForEachHandler(
                &at->Owner(), [](UIEventHandler& h, const UIPointerEvent& e) { h.OnPointerExit(e); }, event);
        }
    }
    for (Transform* at = hit ? &hit->GetTransform() : nullptr; at; at = at->Parent())
    {
        if (!Within(old, at->Owner()))
        {
            ForEachHandler(
                &at->Owner(), [](UIEventHandler& h, const UIPointerEvent& e) { h.OnPointerEnter(e); }, event);
        }
    }
    m_Hovered = hit;
}

void UIEventSystem::ProcessPointer(Input& input)
{
    const PointerState& pointer = input.Pointer();
    UIPointerEvent event;
    event.Position = pointer.Position;
    event.Delta = pointer.Position - m_LastPointer;
    event.PressPosition = m_PressPosition;
    event.Scroll = input.Scroll();
    m_LastPointer = pointer.Position;

    SceneObject* hit = HitTest(pointer.Position);
    UpdateHover(hit, event);

    // The press itself, seen once: m_PointerHeld remembers the state from the previous call.
    if (pointer.Held && !m_PointerHeld)
    {
        m_PointerHeld = true;
        m_PressPosition = pointer.Position;
        event.PressPosition = m_PressPosition;
        // Movement that led up to the press is not part of it.
        event.Delta = glm::vec2(0.0f);
        // Kept apart from m_Pressed: this is the widget under the pointer, where a drag starts to
        // climb, while m_Pressed is the one that took the press and gets the release and click.
        m_PressedHit = hit;
        m_ClickEligible = true;
        m_Dragged = nullptr;
        m_FocusShown = false;
        SceneObject* pressed = Bubble(hit, &UIEventHandler::OnPointerDown, event);
        m_Pressed = pressed;
        // A press on a text field gives it the keyboard; a press anywhere else ends the editing.
        UIInputField* field = pressed ? pressed->GetComponent<UIInputField>() : nullptr;
        SetSelected(field && field->IsInteractableNow() ? field : nullptr);
    }
    else if (pointer.Held && m_PointerHeld)
    {
        SceneObject* dragged = m_Dragged.Get();
        // Small movements still allow a click. If no widget takes the drag, the question is asked
        // again each frame while the pointer stays beyond the threshold, and the click remains
        // possible.
        if (!dragged && m_PressedHit.Get() && glm::length(pointer.Position - m_PressPosition) > DragThreshold)
        {
            dragged = Bubble(m_PressedHit.Get(), &UIEventHandler::OnBeginDrag, event);
            m_Dragged = dragged;
            if (dragged)
            {
                // The widget that was pressed lets go: a drag is never a click.
                m_ClickEligible = false;
                // The release is sent early to a widget that loses the press to another. One that
                // drags itself gets its release when the pointer is let go, but no click.
                if (SceneObject* pressed = m_Pressed.Get(); pressed && pressed != dragged)
                {
                    ForEachHandler(
                        pressed, [](UIEventHandler& h, const UIPointerEvent& e) { h.OnPointerUp(e); }, event);
                    m_Pressed = nullptr;
                }
            }
        }
        if (dragged)
        {
            // The first OnDrag follows in the same frame as OnBeginDrag. Its Delta covers this
            // frame only; the whole distance is Position less PressPosition.
            ForEachHandler(
                dragged, [](UIEventHandler& h, const UIPointerEvent& e) { h.OnDrag(e); }, event);
        }
    }
    else if (!pointer.Held && m_PointerHeld)
    {
        m_PointerHeld = false;
        SceneObject* pressed = m_Pressed.Get();
        if (pressed)
        {
            ForEachHandler(
                pressed, [](UIEventHandler& h, const UIPointerEvent& e) { h.OnPointerUp(e); }, event);
            // The release must land on the pressed widget or something below it: pressing a
            // button's label and letting go over its icon is a click, letting go outside is not.
            if (m_ClickEligible && Within(hit, *pressed))
            {
                m_Delivered = true;
                m_Handlers.clear();
                pressed->GetComponents(m_Handlers);
                for (UIEventHandler* handler : m_Handlers)
                {
                    if (Listening(*handler))
                    {
                        handler->OnPointerClick(event);
                    }
                    // A click handler may hide this very widget; the list stays valid (destruction
                    // waits for the end of the frame).
                }
            }
        }
        // The end of a drag comes after any OnPointerUp.
        if (SceneObject* dragged = m_Dragged.Get())
        {
            ForEachHandler(
                dragged, [](UIEventHandler& h, const UIPointerEvent& e) { h.OnEndDrag(e); }, event);
        }
        m_Pressed = nullptr;
        m_PressedHit = nullptr;
        m_Dragged = nullptr;
    }

    // Scrolling depends only on what lies under the pointer, whether or not it is pressed.
    if (event.Scroll != glm::vec2(0.0f) && hit)
    {
        Bubble(hit, &UIEventHandler::OnScroll, event);
    }
}

void UIEventSystem::ProcessNavigation(Input& input, float unscaledDelta)
{
    UISelectable* selected = m_Selected.Get();
    // Dropped before OnUpdateSelected, so a widget that was just disabled or hidden cannot keep
    // the keys.
    if (selected && !selected->IsInteractableNow())
    {
        SetSelected(nullptr);
        selected = nullptr;
    }
    bool keysTaken = selected && selected->OnUpdateSelected();
    if (keysTaken)
    {
        // A text field may have taken typing or moved its caret.
        m_Delivered = true;
        // Forgets the stick, so one still pushed when the widget lets go of the keys counts as a
        // new push. The return also leaves Enter, Escape and their pad buttons unhandled here.
        m_HeldDirection = -1;
        return;
    }

    int direction = -1;
    // At most one direction comes out of a frame; the keys and the pad's cross go before the
    // stick.
    if (input.GetKeyDown(Key::Left) || input.GetPadButtonDown(GamepadButton::DPadLeft))
    {
        direction = static_cast<int>(UIMoveDirection::Left);
    }
    else if (input.GetKeyDown(Key::Right) || input.GetPadButtonDown(GamepadButton::DPadRight))
    {
        direction = static_cast<int>(UIMoveDirection::Right);
    }
    else if (input.GetKeyDown(Key::Up) || input.GetPadButtonDown(GamepadButton::DPadUp))
    {
        direction = static_cast<int>(UIMoveDirection::Up);
    }
    else if (input.GetKeyDown(Key::Down) || input.GetPadButtonDown(GamepadButton::DPadDown))
    {
        direction = static_cast<int>(UIMoveDirection::Down);
    }
    else
    {
        // The stick moves once when pushed, then repeats while held.
        float x = input.GetDeviceAxis(DeviceAxis::LeftStickX);
        float y = input.GetDeviceAxis(DeviceAxis::LeftStickY);
        int held = -1;
        if (std::abs(x) >= StickThreshold || std::abs(y) >= StickThreshold)
        {
            // The stronger axis decides, and a tie goes to the vertical: (0.6, 0.8) is up.
            if (std::abs(x) > std::abs(y))
            {
                held = static_cast<int>(x < 0.0f ? UIMoveDirection::Left : UIMoveDirection::Right);
            }
            else
            {
                held = static_cast<int>(y > 0.0f ? UIMoveDirection::Up : UIMoveDirection::Down);
            }
        }
        // Letting go is a change too: held is then -1, which moves nothing but makes the next push
        // act at once.
        if (held != m_HeldDirection)
        {
            m_HeldDirection = held;
            m_RepeatTimer = RepeatDelay;
            direction = held;
        }
        else if (held >= 0)
        {
            m_RepeatTimer -= unscaledDelta;
            if (m_RepeatTimer <= 0.0f)
            {
                m_RepeatTimer = RepeatInterval;
                direction = held;
            }
        }
    }
    if (direction >= 0)
    {
        Navigate(static_cast<UIMoveDirection>(direction));
    }

    if (input.GetKeyDown(Key::Enter) || input.GetPadButtonDown(GamepadButton::South))
    {
        // Read again because Navigate may just have moved the focus; the submit goes to the new
        // widget.
        if (UISelectable* focus = m_Selected.Get())
        {
            m_Delivered = true;
            focus->OnSubmitPressed();
        }
    }
    if (input.GetKeyDown(Key::Escape) || input.GetPadButtonDown(GamepadButton::East))
    {
        m_Delivered = true;
        m_OnBack.Invoke();
    }
}

void UIEventSystem::Navigate(UIMoveDirection direction)
{
    // A start index beyond the list is cut to its end, leaving an empty range and no candidates.
    const auto& all = m_System.Selectables();
    // Only the topmost screen's widgets: arrows never wander under a popup.
    std::span<UISelectable* const> selectables(all.data() + std::min(m_System.TopSelectablesBegin(), all.size()),
                                               all.size() - std::min(m_System.TopSelectablesBegin(), all.size()));
    UISelectable* from = m_Selected.Get();
    UISelectable* best = nullptr;
    // The direction plays no part in this first choice.
    if (!from)
    {
        // Nothing focused yet: the first widget from the top left of the topmost screen.
        float bestScore = -1e30f;
        for (UISelectable* candidate : selectables)
        {
            if (!candidate->Navigable() || !candidate->IsInteractableNow())
            {
                continue;
            }
            glm::vec2 c = Centre(*candidate);
            // Height decides and x only breaks near ties, 100 pixels to the right costing one
            // pixel of height: (100, 500) scores 499 and (300, 500) scores 497.
            float score = c.y - c.x * 0.01f;
            // A candidate must win by more than half a point, so near-equal scores keep the
            // earlier one.
            if (!best || score > bestScore + 0.5f)
            {
                best = candidate;
                bestScore = score;
            }
        }
    }
    else
    {
        glm::vec2 axis(0.0f);
        switch (direction)
        {
        case UIMoveDirection::Left:
            axis = glm::vec2(-1.0f, 0.0f);
            break;
        case UIMoveDirection::Right:
            axis = glm::vec2(1.0f, 0.0f);
            break;
        case UIMoveDirection::Up:
            axis = glm::vec2(0.0f, 1.0f);
            break;
        case UIMoveDirection::Down:
            axis = glm::vec2(0.0f, -1.0f);
            break;
        }
        glm::vec2 origin = Centre(*from);
        float bestScore = 0.0f;
        for (UISelectable* candidate : selectables)
        {
            if (candidate == from || !candidate->Navigable() || !candidate->IsInteractableNow())
            {
                continue;
            }
            glm::vec2 offset = Centre(*candidate) - origin;
            float along = glm::dot(offset, axis);
            float distanceSquared = glm::dot(offset, offset);
            // Leaves out widgets beside or behind the focus, and those with the same centre, which
            // would divide by zero below.
            if (along <= 0.0f || distanceSquared <= 0.0f)
            {
                continue;
            }
            // Near and straight ahead beats far or off to the side.
            float score = along / distanceSquared * (along / std::sqrt(distanceSquared));
            // 100 pixels straight ahead scores 0.01 and 200 pixels 0.005, while 100 ahead and 100
            // to the side scores about 0.0035.
            if (score > bestScore)
            {
                bestScore = score;
                best = candidate;
            }
        }
    }
    // With nothing on that side the focus stays where it is; it does not wrap round.
    if (best)
    {
        SetSelected(best);
        m_FocusShown = true;
    }
}

} // namespace Engine
