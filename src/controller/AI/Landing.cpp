/*
 * Tells landings from mere ground contact: contact during a Hang is ignored, and the Hang's end
 * counts instead.
 */
#include "controller/AI/Landing.h"

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/Abilities/Hang.h"
#include "engine/physics/CapsuleCollider.h"

namespace Controller::AI
{

bool Landing::OnGroundedChanged(const CharacterAbilities* abilities, bool grounded)
{
    return grounded && !(abilities && abilities->IsAbilityActive<Hang>());
}

bool Landing::OnAbilityActive(const Ability* ability, bool active)
{
    // A null ability fails the cast and gives false.
    return !active && dynamic_cast<const Hang*>(ability);
}

} // namespace Controller::AI
