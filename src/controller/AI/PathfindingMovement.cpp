/*
 * Passes the stick input and facing that a derived path follower computes to the character's
 * locomotion, and sends neutral values instead while the body is airborne and air movement is off.
 */
#include "controller/AI/PathfindingMovement.h"

#include "controller/Character/CharacterLocomotion.h"
#include "engine/math/Math.h"

namespace Controller::AI
{

PathfindingMovement::PathfindingMovement()
{
    SetAbilityIndexParameter(-1);
    SetAllowPositionalInput(true);
    SetAllowRotationalInput(true);
}

bool PathfindingMovement::InputAllowed() const
{
    const CharacterLocomotion* locomotion = Locomotion();
    // With air movement allowed the ground check is skipped, so the answer is true even without a
    // locomotion.
    return m_AllowMovementInAir || (locomotion && locomotion->IsGrounded());
}

void PathfindingMovement::UpdateAbility()
{
    if (CharacterLocomotion* locomotion = Locomotion())
    {
        locomotion->SetInputVector(InputAllowed() ? InputVector() : glm::vec2(0.0f));
    }
}

void PathfindingMovement::UpdateRotation()
{
    if (CharacterLocomotion* locomotion = Locomotion())
    {
        // An airborne bot that may not steer keeps no facing of its own.
        locomotion->SetLookRotation(InputAllowed() ? Engine::Math::AngleAxis(DeltaRotation().y, Engine::Math::Up)
                                                   : Engine::Math::Identity);
    }
}

} // namespace Controller::AI
