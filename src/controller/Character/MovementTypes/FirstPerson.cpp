/*
 * Passes input through unchanged: the camera's horizontal movement is the heading change, and the
 * movement axes keep both their values.
 */
#include "controller/Character/MovementTypes/FirstPerson.h"

namespace Controller::Character::MovementTypes
{

float FirstPerson::GetYawRotation(float characterHorizontalMovement, float characterForwardMovement,
                                  float cameraHorizontalMovement, float cameraVerticalMovement)
{
    return cameraHorizontalMovement;
}

glm::vec2 FirstPerson::GetInputVector(glm::vec2 inputVector)
{
    return inputVector;
}

} // namespace Controller::Character::MovementTypes
