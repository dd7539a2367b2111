/*
 * Polls the switch key on every update and toggles the rig's view through OnClick, which can also
 * be called directly. The direction comes from the view the rig holds at that moment, not from a
 * flag kept here.
 */
#include "controller/Camera/CameraSwitchButton.h"

#include "controller/Camera/CameraController.h"
#include "controller/Camera/FirstPerson.h"
#include "controller/Camera/Ragdoll.h"
#include "controller/Camera/ThirdPerson.h"
#include "engine/input/Input.h"

namespace Controller::Camera
{

void CameraSwitchButton::OnUpdate()
{
    const Engine::Input* input = Engine::Input::Find();
    // A key typed into a text field is a letter, not a switch.
    if (input && !input->TextInputActive() && input->GetKeyDown(m_SwitchKey))
    {
        OnClick();
    }
}

void CameraSwitchButton::OnClick()
{
    if (!CameraController::HasInstance())
    {
        return;
    }
    CameraController* rig = CameraController::Instance();
    // Ragdoll is also a ThirdPerson, so without this test a press would replace it with first
    // person.
    if (!rig || dynamic_cast<Ragdoll*>(rig->ViewType()))
    {
        return;
    }
    const bool firstPerson = !dynamic_cast<FirstPerson*>(rig->ViewType());
    if (firstPerson)
    {
        rig->SetViewType<FirstPerson>();
    }
    else
    {
        rig->SetViewType<ThirdPerson>();
    }
    CameraController::SetIsFirstPersonSaved(firstPerson);
}

} // namespace Controller::Camera
