#pragma once
// Base of the widgets a player works (buttons, text fields): interactable or not, and how it looks
// in each state (normal, hovered, pressed, focused, disabled) as colour tints of its target graphic
// or as swapped sprites. Focus navigation moves between the selectables on screen.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UIGraphic.h"

#include <glm/vec4.hpp>
#include <memory>

namespace Engine
{

class Sprite;
class UIImage;

class UISelectable : public Component, public UIEventHandler
{
public:
    enum class State
    {
        Normal,
        Highlighted,
        Pressed,
        Selected,
        Disabled,
    };
    enum class Transition
    {
        None,
        ColourTint,
        SpriteSwap,
    };
    struct ColourBlock
    {
        glm::vec4 Normal{1.0f};
        glm::vec4 Highlighted{0.96f, 0.96f, 0.96f, 1.0f};
        glm::vec4 Pressed{0.78f, 0.78f, 0.78f, 1.0f};
        glm::vec4 Selected{0.9f, 0.95f, 1.0f, 1.0f};
        glm::vec4 Disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };
    struct SpriteBlock
    {
        std::shared_ptr<Sprite> Highlighted;
        std::shared_ptr<Sprite> Pressed;
        std::shared_ptr<Sprite> Selected;
        std::shared_ptr<Sprite> Disabled;
    };

    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    Transition GetTransition() const { return m_Transition; }
    void SetTransition(Transition transition) { m_Transition = transition; }
    const ColourBlock& Colours() const { return m_Colours; }
    void SetColours(const ColourBlock& colours) { m_Colours = colours; }
    const SpriteBlock& Sprites() const { return m_Sprites; }
    void SetSprites(const SpriteBlock& sprites) { m_Sprites = sprites; }
    // The graphic whose look changes (default: the image on the same object).
    UIGraphic* TargetGraphic() const;
    void SetTargetGraphic(UIGraphic* graphic) { m_TargetGraphic = graphic; }
    // Whether arrows and the stick can bring focus here.
    bool Navigable() const { return m_Navigable; }
    void SetNavigable(bool navigable) { m_Navigable = navigable; }

    State CurrentState() const;
    bool IsPointerInside() const { return m_PointerInside; }
    bool IsPressed() const { return m_PointerDown; }
    bool IsFocused() const { return m_Focused; }
    // Can take pointers and focus now: interactable, enabled and shown.
    bool IsInteractableNow() const;
    // Gives this widget the keyboard and pad focus.
    void Select();

    // Writes the look of the current state into the target graphic (the frame calls it).
    void ApplyLook();

    void OnPointerEnter(const UIPointerEvent& event) override;
    void OnPointerExit(const UIPointerEvent& event) override;
    bool OnPointerDown(const UIPointerEvent& event) override;
    void OnPointerUp(const UIPointerEvent& event) override;
    void OnSelect() override { m_Focused = true; }
    void OnDeselect() override { m_Focused = false; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_Interactable = true;
    Transition m_Transition = Transition::ColourTint;
    ColourBlock m_Colours;
    SpriteBlock m_Sprites;
    Ref<UIGraphic> m_TargetGraphic;
    bool m_Navigable = true;
    bool m_PointerInside = false;
    bool m_PointerDown = false;
    bool m_Focused = false;
    // The target image's own sprite, put back when a swapped state ends.
    std::shared_ptr<Sprite> m_BaseSprite;
    bool m_BaseSpriteKnown = false;
};

} // namespace Engine
