/*
 * Reduces pointer, focus and interactable flags to one state and shows it on a target graphic as a
 * tint or a swapped sprite. The pointer and focus handlers only set flags; the look follows when
 * ApplyLook next runs, which the UI system does for enabled selectables during layout. Focus is
 * asked for through the event system, and a widget that is disabled while selected clears the
 * selection.
 */
#include "engine/ui/UISelectable.h"

#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"

namespace Engine
{

namespace
{

// A colour or sprite block's entry for a state; none for the normal state, which the caller knows.
template <class Block> auto ForState(const Block& block, UISelectable::State state) -> decltype(&block.Highlighted)
{
    switch (state)
    {
    case UISelectable::State::Highlighted:
        return &block.Highlighted;
    case UISelectable::State::Pressed:
        return &block.Pressed;
    case UISelectable::State::Selected:
        return &block.Selected;
    case UISelectable::State::Disabled:
        return &block.Disabled;
    case UISelectable::State::Normal:
        break;
    }
    return nullptr;
}

} // namespace

void UISelectable::SetInteractable(bool interactable)
{
    m_Interactable = interactable;
    // Ends a press in progress, so allowing interaction again does not bring back Pressed. The
    // hover flag stays, as the pointer may still be over the widget.
    if (!interactable)
    {
        m_PointerDown = false;
    }
}

UIGraphic* UISelectable::TargetGraphic() const
{
    if (UIGraphic* graphic = m_TargetGraphic.Get())
    {
        return graphic;
    }
    return GetComponent<UIGraphic>();
}

bool UISelectable::IsInteractableNow() const
{
    return m_Interactable && IsActiveAndEnabled();
}

UISelectable::State UISelectable::CurrentState() const
{
    // The order of the tests is the priority. A press dragged off a focused widget has
    // m_PointerDown set but not m_PointerInside, so it shows Selected, and Pressed again if the
    // pointer returns.
    if (!m_Interactable)
    {
        return State::Disabled;
    }
    if (m_PointerDown && m_PointerInside)
    {
        return State::Pressed;
    }
    if (m_Focused)
    {
        return State::Selected;
    }
    if (m_PointerInside)
    {
        return State::Highlighted;
    }
    return State::Normal;
}

void UISelectable::Select()
{
    UIEventSystem::Get().SetSelected(this);
}

void UISelectable::ApplyLook()
{
    UIGraphic* graphic = TargetGraphic();
    if (!graphic)
    {
        return;
    }
    State state = CurrentState();
    if (m_Transition == Transition::ColourTint)
    {
        const glm::vec4* tint = ForState(m_Colours, state);
        graphic->SetTint(tint ? *tint : m_Colours.Normal);
        return;
    }
    // White clears a tint left over from ColourTint after the transition was changed.
    graphic->SetTint(glm::vec4(1.0f));
    auto* image = dynamic_cast<UIImage*>(graphic);
    if (m_Transition != Transition::SpriteSwap || !image)
    {
        return;
    }
    // Taken once, before the first swap; later the image may be holding a state's sprite instead
    // of its own.
    if (!m_BaseSpriteKnown)
    {
        m_BaseSprite = image->GetSprite();
        m_BaseSpriteKnown = true;
    }
    const std::shared_ptr<Sprite>* sprite = ForState(m_Sprites, state);
    const std::shared_ptr<Sprite>& shown = sprite && *sprite ? *sprite : m_BaseSprite;
    if (image->GetSprite() != shown)
    {
        image->SetSprite(shown);
    }
}

void UISelectable::OnPointerEnter(const UIPointerEvent&)
{
    m_PointerInside = true;
}

void UISelectable::OnPointerExit(const UIPointerEvent&)
{
    m_PointerInside = false;
}

bool UISelectable::OnPointerDown(const UIPointerEvent&)
{
    if (!IsInteractableNow())
    {
        // A disabled widget still stops the pointer from reaching what lies under it.
        return true;
    }
    m_PointerDown = true;
    return true;
}

void UISelectable::OnPointerUp(const UIPointerEvent&)
{
    m_PointerDown = false;
}

void UISelectable::OnEnable()
{
    // Called for its side effect: it adds the UI system to the runtime if there is none yet.
    UISystem::Get();
}

void UISelectable::OnDisable()
{
    m_PointerDown = false;
    m_PointerInside = false;
    // Find, unlike Get, does not create a system just to clear the selection.
    if (UISystem* system = UISystem::Find(); system && system->Events().Selected() == this)
    {
        system->Events().SetSelected(nullptr);
    }
}

} // namespace Engine
