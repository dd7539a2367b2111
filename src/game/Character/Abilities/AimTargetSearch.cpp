/*
 * Scores the characters of the running match by how far each lies from the caster's aim and
 * returns the best one. The aim and the caster's position are read once before the loop, so every
 * candidate is measured against the same line. The accept callback decides who qualifies, and
 * distance plays no part in the choice.
 */
#include "game/Character/Abilities/AimTargetSearch.h"

#include "controller/Camera/CameraController.h"
#include "controller/Character/BaseCharacter.h"
#include "controller/Character/PlayerCharacter.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/Character/FrameworkCharacter.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/Core/GameMatch.h"

glm::vec3 AimTargetSearch::AimDirection(const BaseCharacter& caster)
{
    if (dynamic_cast<const PlayerCharacter*>(&caster) && Controller::Camera::CameraController::HasInstance())
    {
        if (Engine::Camera* camera = Controller::Camera::CameraController::Instance()->Camera())
        {
            return camera->GetTransform().Forward();
        }
    }
    return caster.GetTransform().Forward();
}

float AimTargetSearch::AngleToTarget(const glm::vec3& aim, const glm::vec3& from, const glm::vec3& to)
{
    // Height is dropped from the target's direction but not from the aim, so a tilted camera adds
    // to every angle. With the camera 20 degrees down, a target dead ahead scores 20 and one 30
    // degrees to the side about 35.5, so the order still follows the sideways offset.
    const glm::vec3 flat = Engine::Math::Normalize(glm::vec3(to.x - from.x, 0.0f, to.z - from.z));
    return Engine::Math::Angle(aim, flat);
}

Framework::Character::FrameworkCharacter* AimTargetSearch::Find(const BaseCharacter& caster, Accept accept)
{
    Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance();
    const Framework::GameMatch* match = framework ? framework->CurrentMatch() : nullptr;
    if (!match)
    {
        return nullptr;
    }
    const glm::vec3 aim = AimDirection(caster);
    const glm::vec3 from = caster.GetTransform().Position();
    Framework::Character::FrameworkCharacter* best = nullptr;
    float bestAngle = 0.0f;
    for (const Engine::Ref<BaseCharacter>& entry : match->Characters())
    {
        BaseCharacter* character = entry.Get();
        if (!character || character == &caster)
        {
            continue;
        }
        auto* candidate = character->GetComponent<Framework::Character::FrameworkCharacter>();
        if (!candidate || !accept(caster, *candidate))
        {
            continue;
        }
        const float angle = AngleToTarget(aim, from, character->GetTransform().Position());
        // The first accepted candidate is taken whatever its angle; without the null test the
        // initial 0 in bestAngle would keep everyone out.
        if (!best || angle < bestAngle)
        {
            best = candidate;
            bestAngle = angle;
        }
    }
    return best;
}
