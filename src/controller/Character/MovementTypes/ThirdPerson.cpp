/*
 * Turns the body gradually toward where the stick points in the look source's view, and folds both
 * stick axes into forward input, so the character runs the way it faces while still turning.
 */
#include "controller/Character/MovementTypes/ThirdPerson.h"

#include "controller/Character/CharacterLocomotion.h"
#include "controller/Character/ILookSource.h"
#include "engine/math/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "kitbase/Utils/MathUtility.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Controller::Character::MovementTypes
{

float ThirdPerson::GetYawRotation(float characterHorizontalMovement, float characterForwardMovement,
                                  float cameraHorizontalMovement, float cameraVerticalMovement)
{
    // A centred stick gives no direction to turn to, so the heading stays.
    if (characterHorizontalMovement == 0.0f && characterForwardMovement == 0.0f)
    {
        return 0.0f;
    }
    CharacterLocomotion* locomotion = Locomotion();
    if (!locomotion)
    {
        return 0.0f;
    }
    // Without a look source (no camera attached) the stick is read in world axes.
    glm::quat view = Engine::Math::Identity;
    if (ILookSource* lookSource = locomotion->LookSource())
    {
        if (Engine::SceneObject* object = lookSource->SceneObject())
        {
            view = object->GetTransform().Rotation();
        }
    }
    const glm::vec3 direction =
        view * Engine::Math::Normalize(glm::vec3(characterHorizontalMovement, 0.0f, characterForwardMovement));
    const glm::quat current = locomotion->Rotation();
    const glm::quat target = Engine::Math::LookRotation(direction, current * Engine::Math::Up);
    // The clamp stops a long step from overshooting: at speed 10, 0.02 s covers a fifth of the
    // turn and 0.1 s or more all of it.
    const float fraction = std::clamp(m_RotationSpeed * Engine::Time::DeltaTime(), 0.0f, 1.0f);
    const glm::quat turned = Engine::Math::Slerp(current, target, fraction);
    // Removing the current rotation leaves the change alone: from 30 to 48 degrees gives 18.
    return Kitbase::MathUtility::ClampInnerAngle(Engine::Math::Yaw(glm::inverse(current) * turned));
}

glm::vec2 ThirdPerson::GetInputVector(glm::vec2 inputVector)
{
    const float limit = std::max({std::abs(inputVector.x), std::abs(inputVector.y), 1.0f});
    // Length has no sign, so pulling back, (0, -1), also gives (0, 1). A diagonal (1, 1) is cut
    // from 1.41 to 1, while (2, 0) raises the limit and gives (0, 2).
    return {0.0f, std::clamp(glm::length(inputVector), -limit, limit)};
}

} // namespace Controller::Character::MovementTypes
