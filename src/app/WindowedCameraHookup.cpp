/*
 * Attaches the camera rig to the local character when it spawns and picks the view from the saved
 * perspective. The component listens from OnCreate to OnDestroy, and the handler steps back when
 * the rig already follows this character with a view set.
 */
#include "app/WindowedCameraHookup.h"

#include "controller/Camera/CameraController.h"
#include "controller/Camera/FirstPerson.h"
#include "controller/Camera/ThirdPerson.h"
#include "controller/Character/BaseCharacter.h"
#include "controller/Events/CharacterEvents.h"
#include "kitbase/Events/EventHandler.h"

namespace App
{
namespace
{
// The method comes in as a pointer because it is private, and this free function could not name it
// itself.
Kitbase::Action<BaseCharacter*> SpawnedAction(WindowedCameraHookup* hookup, void (WindowedCameraHookup::*method)(BaseCharacter*))
{
    return Kitbase::Action<BaseCharacter*>::Bind(hookup, method, "OnLocalCharacterSpawned");
}
} // namespace

void WindowedCameraHookup::OnCreate()
{
    Kitbase::EventHandler::Subscribe(CharacterEvents::OnLocalCharacterSpawned,
                                     SpawnedAction(this, &WindowedCameraHookup::OnLocalCharacterSpawned));
}

void WindowedCameraHookup::OnDestroy()
{
    Kitbase::EventHandler::Unsubscribe(CharacterEvents::OnLocalCharacterSpawned,
                                       SpawnedAction(this, &WindowedCameraHookup::OnLocalCharacterSpawned));
}

void WindowedCameraHookup::OnLocalCharacterSpawned(BaseCharacter* character)
{
    using Controller::Camera::CameraController;
    CameraController* rig = CameraController::Instance();
    ::CharacterLocomotion* locomotion = character ? character->CharacterLocomotion() : nullptr;
    // Both halves of the last test matter: a rig that has this character but no view type still
    // goes on and gets one.
    if (!rig || !locomotion || (rig->Character() == locomotion && rig->ViewType()))
    {
        return;
    }
    rig->AttachCharacter(locomotion);
    if (CameraController::IsFirstPersonSaved())
    {
        rig->SetViewType<Controller::Camera::FirstPerson>();
    }
    else
    {
        rig->SetViewType<Controller::Camera::ThirdPerson>();
    }
}

} // namespace App
