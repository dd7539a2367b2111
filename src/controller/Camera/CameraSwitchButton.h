#pragma once
// Switches the camera rig between first and third person when pressed, and remembers the choice
// for the rest of the run. Until the HUD gives it an on-screen button it answers the V key.

#include "engine/input/Key.h"
#include "engine/scene/Component.h"

namespace Controller::Camera
{

class CameraSwitchButton : public Engine::Component
{
public:
    Engine::Key SwitchKey() const { return m_SwitchKey; }
    void SetSwitchKey(Engine::Key key) { m_SwitchKey = key; }

    // What a press does: ignored during a ragdoll view, otherwise the other perspective.
    void OnClick();

protected:
    void OnUpdate() override;

private:
    Engine::Key m_SwitchKey = Engine::Key::V;
};

} // namespace Controller::Camera
