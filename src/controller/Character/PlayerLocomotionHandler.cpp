#include "controller/Character/PlayerLocomotionHandler.h"

#include "controller/Camera/CameraController.h"
#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/CharacterLocomotion.h"
#include "controller/Character/MovementTypes/MovementType.h"
#include "controller/Input/PlayerInput.h"
#include "engine/time/Time.h"

#include <cmath>

void PlayerLocomotionHandler::OnCreate()
{
    CharacterLocomotionHandler::OnCreate();
    m_PlayerInput = GetComponent<PlayerInput>();
}

float PlayerLocomotionHandler::ReadAxis(PlayerInput& input, const char* axis)
{
    // A broken reading (NaN or infinite) is no input.
    const float value = input.GetAxisRaw(axis);
    return std::isfinite(value) ? value : 0.0f;
}

void PlayerLocomotionHandler::OnUpdate()
{
    if (m_ResetInput)
    {
        m_ResetInput = false;
        SetHorizontal(0.0f);
        SetForward(0.0f);
        m_Yaw = 0.0f;
        m_Pitch = 0.0f;
    }
    PlayerInput* input = m_PlayerInput.Get();
    if (!input)
    {
        return;
    }
    // While game time stands still (the pause screen, the no-connection notice) the player points at
    // the screens: keys and mouse neither act nor turn the view.
    if (Engine::Time::TimeScale() == 0.0f)
    {
        m_Horizontal = 0.0f;
        m_Forward = 0.0f;
        return;
    }
    // A disabled input (a dead player, one held at the start) moves nothing but may look around.
    if (input->Enabled())
    {
        UpdateAbilityButtons();
        m_Horizontal = ReadAxis(*input, "Horizontal");
        m_Forward = ReadAxis(*input, "Vertical");
    }
    else
    {
        m_Horizontal = 0.0f;
        m_Forward = 0.0f;
    }
    m_Yaw += ReadAxis(*input, "Mouse X");
    m_Pitch += ReadAxis(*input, "Mouse Y");
}

// Stops active abilities whose stop buttons and starts inactive ones whose start buttons this
// frame's input meets, in list order.
void PlayerLocomotionHandler::UpdateAbilityButtons()
{
    CharacterAbilities* abilities = Abilities();
    PlayerInput* input = m_PlayerInput.Get();
    if (!abilities || !input)
    {
        return;
    }
    const auto& configured = abilities->Abilities();
    for (size_t i = 0; i < configured.size(); ++i)
    {
        Ability* ability = configured[i].get();
        if (ability->IsActive())
        {
            if (ability->CanInputStopAbility(*input))
            {
                abilities->TryStopAbility(ability, false);
            }
        }
        else if (ability->CanInputStartAbility(*input))
        {
            abilities->TryStartAbility(ability, false);
        }
    }
}

void PlayerLocomotionHandler::OnPhysicsStep()
{
    SetHorizontal(m_Horizontal);
    SetForward(m_Forward);
    CharacterLocomotion* locomotion = Locomotion();
    if (locomotion && locomotion->MovementType())
    {
        SetYaw(Yaw() + locomotion->MovementType()->GetYawRotation(m_Horizontal, m_Forward, m_Yaw, m_Pitch));
    }
    SetPitch(Pitch() + m_Pitch);
    m_LookDelta += glm::vec2(m_Yaw, m_Pitch);
    // The look input is a turn, not a rate: a frame that runs two steps must not turn twice.
    // The stick keeps its value for every step of the frame.
    m_Yaw = 0.0f;
    m_Pitch = 0.0f;
    CharacterLocomotionHandler::OnPhysicsStep();
    m_ResetInput = true;
}

void PlayerLocomotionHandler::AfterFrame()
{
    if (Controller::Camera::CameraController::HasInstance())
    {
        Controller::Camera::CameraController::Instance()->Move(m_LookDelta.x, -m_LookDelta.y, glm::vec2(0.0f));
    }
    m_LookDelta = glm::vec2(0.0f);
}
