#pragma once
// First-person movement: the stick moves the character in its own frame and the look input turns it.

#include "controller/Character/MovementTypes/MovementType.h"

namespace Controller::Character::MovementTypes
{

class FirstPerson : public MovementType
{
public:
    float GetYawRotation(float characterHorizontalMovement, float characterForwardMovement,
                         float cameraHorizontalMovement, float cameraVerticalMovement) override;
    glm::vec2 GetInputVector(glm::vec2 inputVector) override;
};

} // namespace Controller::Character::MovementTypes
