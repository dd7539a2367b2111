#include "controller/Character/CharacterLocomotionHandler.h"

#include "controller/Character/AbilityHooks.h"
#include "controller/Character/CharacterLocomotion.h"
#include "engine/math/Math.h"
#include "engine/physics/RigidBody.h"
#include "engine/time/Time.h"

void CharacterLocomotionHandler::OnCreate()
{
    m_CharacterLocomotion = GetComponent<CharacterLocomotion>();
    m_CharacterAbilities = AbilityHooks::Find(Owner());
}

void CharacterLocomotionHandler::OnStart()
{
    if (CharacterLocomotion* locomotion = Locomotion())
    {
        m_CurrentYaw = Engine::Math::Yaw(locomotion->Rotation());
    }
}

void CharacterLocomotionHandler::OnPhysicsStep()
{
    CharacterLocomotion* locomotion = Locomotion();
    if (!locomotion)
    {
        return;
    }
    locomotion->Move(m_CurrentHorizontal, m_CurrentForward, m_CurrentYaw, Engine::Time::DeltaTime());
    AbilityHooks::UpdateAbilities(Abilities());
    locomotion->UpdateLocomotion();
}

void CharacterLocomotionHandler::OnAfterFrame()
{
    AfterFrame();
}

void CharacterLocomotionHandler::AfterFrame()
{
    AbilityHooks::UpdateAbilitiesAfterFrame(Abilities());
}

void CharacterLocomotionHandler::Rotate(float yaw)
{
    m_CurrentYaw = yaw;
    if (CharacterLocomotion* locomotion = Locomotion())
    {
        locomotion->Rotate(yaw);
    }
}
