#pragma once
// How raw input becomes a locomotion input vector and a heading change. One object per kind sits in
// a character's locomotion; the camera perspective picks the current one.

#include <glm/vec2.hpp>

class CharacterLocomotion;

namespace Engine
{
class SceneObject;
}

namespace Controller::Character::MovementTypes
{

class MovementType
{
public:
    virtual ~MovementType() = default;

    virtual void Initialize(CharacterLocomotion& characterLocomotion);
    // The heading change in degrees for this update.
    virtual float GetYawRotation(float characterHorizontalMovement, float characterForwardMovement,
                                 float cameraHorizontalMovement, float cameraVerticalMovement) = 0;
    virtual glm::vec2 GetInputVector(glm::vec2 inputVector) = 0;

protected:
    CharacterLocomotion* Locomotion() const { return m_CharacterLocomotion; }

    // Set by Initialize; the movement type lives inside that locomotion, so it never outlives it.
    CharacterLocomotion* m_CharacterLocomotion = nullptr;
    Engine::SceneObject* m_SceneObject = nullptr;
};

} // namespace Controller::Character::MovementTypes
