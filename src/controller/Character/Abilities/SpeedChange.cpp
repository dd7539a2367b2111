/*
 * Sprints by writing the input vector back scaled, so with the default 3.0 an input of (0, 1)
 * becomes (0, 3).
 */
#include "controller/Character/Abilities/SpeedChange.h"

#include "controller/Character/CharacterLocomotion.h"

bool SpeedChange::CanStartAbility()
{
    return Ability::CanStartAbility() && Locomotion() && Locomotion()->IsGrounded();
}

void SpeedChange::UpdateAbility()
{
    if (CharacterLocomotion* locomotion = Locomotion())
    {
        // The product replaces the input it was read from, so a repeat on the same input would
        // compound, 1 to 3 to 9.
        locomotion->SetInputVector(locomotion->InputVector() * m_SpeedChangeMultiplier);
    }
}
