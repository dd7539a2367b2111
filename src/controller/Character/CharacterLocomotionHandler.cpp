/*
 * Feeds one character's locomotion from stored axes and heading. Both components are fetched on
 * creation and tested at each use, because either may be absent.
 */
#include "controller/Character/CharacterLocomotionHandler.h"

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/CharacterLocomotion.h"
#include "engine/math/Math.h"
#include "engine/time/Time.h"

void CharacterLocomotionHandler::OnCreate()
{
    m_CharacterLocomotion = GetComponent<CharacterLocomotion>();
    m_CharacterAbilities = GetComponent<CharacterAbilities>();
}

void CharacterLocomotionHandler::OnStart()
{
    if (CharacterLocomotion* locomotion = Locomotion())
    {
        // Takes the heading the body already has; otherwise the first step would hand Move the
        // default 0.
        m_CurrentYaw = Engine::Math::Yaw(locomotion->Rotation());
    }
}

void CharacterLocomotionHandler::OnPhysicsStep()
{
    CharacterLocomotion* locomotion = Locomotion();
    // Without a locomotion the abilities miss their physics update too, though AfterFrame still
    // reaches them.
    if (!locomotion)
    {
        return;
    }
    locomotion->Move(m_CurrentHorizontal, m_CurrentForward, m_CurrentYaw, Engine::Time::DeltaTime());
    if (CharacterAbilities* abilities = Abilities())
    {
        abilities->UpdateAbilities();
    }
    locomotion->UpdateLocomotion();
}

void CharacterLocomotionHandler::OnAfterFrame()
{
    AfterFrame();
}

void CharacterLocomotionHandler::AfterFrame()
{
    if (CharacterAbilities* abilities = Abilities())
    {
        abilities->UpdateAbilitiesAfterFrame();
    }
}

void CharacterLocomotionHandler::Rotate(float yaw)
{
    // Kept here as well, so that the next physics step passes Move this heading and not the old
    // one.
    m_CurrentYaw = yaw;
    if (CharacterLocomotion* locomotion = Locomotion())
    {
        locomotion->Rotate(yaw);
    }
}
