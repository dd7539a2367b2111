#pragma once
// The on-screen touch controls' root: the stick, the look area and the ability buttons under it
// write the player's named axes and buttons ("Horizontal", "Mouse X", "Jump", ...) through one
// input source of their own, so the player's touch-controls input reads them like any device.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <string_view>

namespace Engine
{
class ScriptedInput;
}

namespace Framework::UI
{

class UITouchControls : public Engine::Component
{
public:
    UITouchControls() = default;
    // controls: the object holding the stick and buttons, shown only while touch is in use.
    explicit UITouchControls(Engine::SceneObject* controls) : m_Controls(controls) {}

    // Keeps the stick and the buttons on screen in every match (--touch).
    void SetAlwaysShown(bool shown);
    bool AlwaysShown() const { return m_AlwaysShown; }

    // The source the controls write to; none without an input system.
    Engine::ScriptedInput* Script();
    void SetAxis(std::string_view axis, float value);
    void Press(std::string_view button);
    void Release(std::string_view button);

protected:
    // Hidden controls hold nothing down.
    void OnDisable() override;

private:
    Engine::Ref<Engine::SceneObject> m_Controls;
    bool m_AlwaysShown = false;
    Engine::ScriptedInput* m_Script = nullptr;
};

} // namespace Framework::UI
