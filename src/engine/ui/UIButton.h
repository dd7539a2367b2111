#pragma once
// A button: a click (pointer pressed and released on it, or Enter / the pad's A while focused)
// calls its OnClick listeners in order. A disabled button, or one hidden under another widget,
// is never clicked.

#include "engine/ui/UIListenerList.h"
#include "engine/ui/UISelectable.h"

namespace Engine
{

class UIButton : public UISelectable
{
public:
    UIListenerList<>& OnClick() { return m_OnClick; }
    // Clicks it as a player would, if it is interactable now.
    void Press();

    bool OnPointerClick(const UIPointerEvent& event) override;
    bool OnSubmitPressed() override;
    void OnPointerEnter(const UIPointerEvent& event) override;

private:
    UIListenerList<> m_OnClick;
};

} // namespace Engine
