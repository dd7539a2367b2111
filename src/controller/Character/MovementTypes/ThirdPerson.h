#pragma once
// Third-person movement: the character always runs forward at the stick's strength and turns toward
// the stick's direction as seen from the camera.

#include "controller/Character/MovementTypes/MovementType.h"

namespace Controller::Character::MovementTypes
{

class ThirdPerson : public MovementType
{
public:
    float RotationSpeed() const { return m_RotationSpeed; }
    void SetRotationSpeed(float speed) { m_RotationSpeed = speed; }

    float GetYawRotation(float characterHorizontalMovement, float characterForwardMovement,
                         float cameraHorizontalMovement, float cameraVerticalMovement) override;
    glm::vec2 GetInputVector(glm::vec2 inputVector) override;

private:
    float m_RotationSpeed = 5.0f;
};

} // namespace Controller::Character::MovementTypes
