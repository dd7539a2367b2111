/*
 * Turns a start into one upward impulse and watches for the moment the jump may end. One flag
 * records that the push was given; the other is raised by the next position update, and the stop
 * test cannot pass before that. The landing event and a scheduled check both ask the ability list
 * for the stop, which clears the flags and the check for the next jump.
 */
#include "controller/Character/Abilities/Jump.h"

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/Abilities/Fall.h"
#include "controller/Character/CharacterLocomotion.h"
#include "controller/Events/CharacterEvents.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "kitbase/Events/EventHandler.h"
#include "kitbase/Scheduling/Scheduler.h"

namespace
{
Kitbase::Action<bool> GroundedAction(Jump* self, void (Jump::*method)(bool))
{
    return Kitbase::Action<bool>::Bind(self, method, "OnCharacterIsGroundedChanged");
}
} // namespace

void Jump::OnCreated()
{
    // Copied once, so a later SetJumpForce changes the default but not the force of the next jump.
    m_Force = m_JumpForce;
    if (Engine::SceneObject* object = CharacterObject())
    {
        Kitbase::EventHandler::Subscribe(*object, CharacterEvents::OnCharacterIsGroundedChanged,
                                         GroundedAction(this, &Jump::OnCharacterIsGroundedChanged));
    }
}

void Jump::OnDeinitialize()
{
    CancelGroundedCheck();
    if (Engine::SceneObject* object = CharacterObject())
    {
        Kitbase::EventHandler::Unsubscribe(*object, CharacterEvents::OnCharacterIsGroundedChanged,
                                           GroundedAction(this, &Jump::OnCharacterIsGroundedChanged));
    }
}

bool Jump::CanStartAbility()
{
    return Ability::CanStartAbility() && Locomotion() && Locomotion()->IsGrounded();
}

bool Jump::CanStopAbility()
{
    // Until the push has had a position update, a vertical speed near zero means not yet risen,
    // not the top of the arc.
    return m_Jumping && Locomotion() && Locomotion()->Velocity().y <= 0.01f;
}

bool Jump::ShouldBlockAbilityStart(Ability* startingAbility)
{
    return dynamic_cast<Fall*>(startingAbility) != nullptr;
}

void Jump::OnAbilityStarted()
{
    m_Jumping = false;
    CharacterLocomotion* locomotion = Locomotion();
    // The applied flag keeps a repeated start from pushing twice within one jump.
    if (!IsActive() || m_JumpApplied || !locomotion)
    {
        return;
    }
    Engine::RigidBody* body = locomotion->Rigidbody();
    const float mass = body ? body->Mass() : 1.0f;
    // An impulse changes speed by its size over the mass, so multiplying by the mass gives heavy
    // and light bodies the same take-off.
    locomotion->AddForce(CharacterTransform()->Up() * m_Force * mass, ForceMode::Impulse);
    m_JumpApplied = true;
    CancelGroundedCheck();
    m_GroundedCheck = Kitbase::Scheduler::Schedule(2.0f * locomotion->DeltaTime(),
                                                   Kitbase::Action<>::Bind(this, &Jump::CheckStillGrounded));
}

void Jump::CheckStillGrounded()
{
    m_GroundedCheck.reset();
    if (Locomotion() && Locomotion()->IsGrounded() && Abilities())
    {
        Abilities()->TryStopAbility(this, false);
    }
}

void Jump::UpdatePosition()
{
    if (m_JumpApplied)
    {
        m_Jumping = true;
    }
}

void Jump::OnCharacterIsGroundedChanged(bool grounded)
{
    // Landings while the jump is inactive, such as after a plain fall, are ignored.
    if (grounded && IsActive() && Abilities())
    {
        Abilities()->TryStopAbility(this, true);
    }
}

void Jump::OnAbilityStopped()
{
    m_Jumping = false;
    m_JumpApplied = false;
    // A check left over from this jump must not judge the next one, nor outlive the character.
    CancelGroundedCheck();
}

void Jump::CancelGroundedCheck()
{
    if (m_GroundedCheck)
    {
        Kitbase::Scheduler::Cancel(m_GroundedCheck);
        m_GroundedCheck.reset();
    }
}
