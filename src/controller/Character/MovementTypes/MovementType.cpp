/*
 * Stores non-owning pointers to the locomotion and its object; both are null until Initialize has
 * run.
 */
#include "controller/Character/MovementTypes/MovementType.h"

#include "controller/Character/CharacterLocomotion.h"

namespace Controller::Character::MovementTypes
{

void MovementType::Initialize(CharacterLocomotion& characterLocomotion)
{
    m_CharacterLocomotion = &characterLocomotion;
    m_SceneObject = &characterLocomotion.Owner();
}

} // namespace Controller::Character::MovementTypes
