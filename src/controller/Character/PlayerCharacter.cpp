/*
 * Ties the character this machine owns to the camera rig. Initialize records it as the local one;
 * the network spawn attaches the rig and then announces the character. Despawn and destruction
 * both let go of the rig, so it is released whichever comes first.
 */
#include "controller/Character/PlayerCharacter.h"

#include "controller/Camera/CameraController.h"
#include "controller/Camera/FirstPerson.h"
#include "controller/Camera/ThirdPerson.h"
#include "controller/Events/CharacterEvents.h"
#include "controller/Networking/INetworkCharacter.h"
#include "kitbase/Events/EventHandler.h"

using Controller::Camera::CameraController;

void PlayerCharacter::Initialize(int32_t actorId)
{
    BaseCharacter::Initialize(actorId);
    if (NetworkCharacter() && NetworkCharacter()->IsOwner())
    {
        s_Local = this;
    }
}

void PlayerCharacter::OnNetworkCharacterSpawned()
{
    bool owner = NetworkCharacter() && NetworkCharacter()->IsOwner();
    if (owner)
    {
        SetupCamera();
        // The camera is set up first, so a listener finds the rig, if there is one, already
        // attached to this character.
        Kitbase::EventHandler::Execute(CharacterEvents::OnLocalCharacterSpawned, static_cast<BaseCharacter*>(this));
    }
}

void PlayerCharacter::OnNetworkCharacterWillDespawn()
{
    ReleaseCamera();
}

void PlayerCharacter::SetupCamera()
{
    CameraController* rig = CameraController::Instance();
    if (!rig)
    {
        return;
    }
    rig->AttachCharacter(CharacterLocomotion());
    if (CameraController::IsFirstPersonSaved())
    {
        rig->SetViewType<Controller::Camera::FirstPerson>();
    }
    else
    {
        rig->SetViewType<Controller::Camera::ThirdPerson>();
    }
}

void PlayerCharacter::OnDestroy()
{
    ReleaseCamera();
    BaseCharacter::OnDestroy();
}

void PlayerCharacter::ReleaseCamera()
{
    if (!CameraController::HasInstance())
    {
        return;
    }
    CameraController* rig = CameraController::Instance();
    // Only the character the rig follows may detach it; another player character's despawn leaves
    // the camera where it is.
    if (rig && CharacterLocomotion() && rig->Character() == CharacterLocomotion())
    {
        rig->AttachCharacter(nullptr);
    }
}
