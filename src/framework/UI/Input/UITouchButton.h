#pragma once
// An on-screen ability button: holds its named button ("Jump", "Crouch", "Sprint", "Push") down
// while a finger or the mouse presses it. Made without controls, it writes through the UI manager's.

#include "engine/core/Ref.h"
#include "engine/ui/UIEventHandler.h"
#include "framework/UI/Menu/UIInputElement.h"

#include <string>

namespace Framework::UI
{

class UITouchControls;

class UITouchButton : public UIInputElement, public Engine::UIEventHandler
{
public:
    UITouchButton() = default;
    UITouchButton(UITouchControls* controls, std::string buttonName)
        : m_Controls(controls), m_ButtonName(std::move(buttonName))
    {
    }

    const std::string& ButtonName() const { return m_ButtonName; }
    bool IsHeld() const { return m_Held; }

    bool OnPointerDown(const Engine::UIPointerEvent& event) override;
    void OnPointerUp(const Engine::UIPointerEvent& event) override;
    // A finger that slides off still holds the button until it lifts.
    bool OnBeginDrag(const Engine::UIPointerEvent& event) override { return true; }

protected:
    void OnDisable() override;

private:
    void Hold(bool held);

    Engine::Ref<UITouchControls> m_Controls;
    std::string m_ButtonName;
    bool m_Held = false;
};

} // namespace Framework::UI
