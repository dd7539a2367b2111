/*
 * Runs while the character is in the air and ends on landing. The grounded event is subscribed to
 * only while the ability is active; it leads through Land to the list's TryStopAbility, which asks
 * CanStopAbility before stopping.
 */
#include "controller/Character/Abilities/Fall.h"

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/CharacterLocomotion.h"
#include "controller/Events/CharacterEvents.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "kitbase/Events/EventHandler.h"
#include "kitbase/Utils/LayerManager.h"

namespace
{
Kitbase::Action<bool> GroundedAction(Fall* self, void (Fall::*method)(bool))
{
    return Kitbase::Action<bool>::Bind(self, method, "OnCharacterIsGroundedChanged");
}
} // namespace

bool Fall::CanStartAbility()
{
    if (!Ability::CanStartAbility() || !Locomotion() || Locomotion()->IsGrounded())
    {
        return false;
    }
    // A minimum of exactly 0 turns the height check off.
    if (m_MinFallHeight == 0.0f)
    {
        return true;
    }
    const Engine::Transform& transform = *CharacterTransform();
    Engine::RaycastHit hit;
    // With a minimum of 2, solid ground 1.5 below the character's position blocks the start;
    // ground 3 below does not.
    return !Engine::Physics::Raycast(transform.Position(), -transform.Up(), m_MinFallHeight, hit,
                                     static_cast<uint32_t>(Kitbase::LayerManager::SolidObjectLayers),
                                     Engine::QueryTriggers::Ignore);
}

bool Fall::CanStopAbility()
{
    // The locomotion must already report grounded when the event arrives, or the stop from Land is
    // refused.
    return Locomotion() && Locomotion()->IsGrounded();
}

void Fall::Land()
{
    if (Abilities())
    {
        Abilities()->TryStopAbility(this, false);
    }
}

void Fall::OnAbilityStarted()
{
    Kitbase::EventHandler::Subscribe(*CharacterObject(), CharacterEvents::OnCharacterIsGroundedChanged,
                                     GroundedAction(this, &Fall::OnCharacterIsGroundedChanged));
}

void Fall::OnAbilityStopped()
{
    // The character may already be destroyed. On landing, this unsubscribes from within the
    // handler of that same event.
    if (Engine::SceneObject* object = CharacterObject())
    {
        Kitbase::EventHandler::Unsubscribe(*object, CharacterEvents::OnCharacterIsGroundedChanged,
                                           GroundedAction(this, &Fall::OnCharacterIsGroundedChanged));
    }
}

void Fall::OnCharacterIsGroundedChanged(bool grounded)
{
    if (grounded)
    {
        Land();
    }
}
