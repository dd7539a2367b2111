/*
 * Runs a spell from its animation: activation subscribes to the character's cast events and plays
 * the sound, the start event calls the subclass's Cast, and the complete event stops the ability.
 * The subscriptions last only as long as the activation. Target choice is left to AimTargetSearch
 * with the same pushability test the push uses, and a subclass asks for it through
 * TryGetClosestEnemy.
 */
#include "game/Character/Abilities/CastCharacter.h"

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/BaseCharacter.h"
#include "controller/Events/Events.h"
#include "engine/scene/SceneObject.h"
#include "game/Character/Abilities/AimTargetSearch.h"
#include "game/Character/Abilities/CharacterSound.h"
#include "game/Character/Abilities/PushCharacter.h"
#include "game/Character/Abilities/PushableCharacter.h"
#include "kitbase/Events/EventHandler.h"

namespace
{
bool IsCastTarget(const BaseCharacter&, Framework::Character::FrameworkCharacter& candidate)
{
    return PushCharacter::CanPushCharacter(candidate);
}
} // namespace

bool CastCharacter::TryGetClosestEnemy(Framework::Character::FrameworkCharacter*& character) const
{
    const BaseCharacter* caster = Character();
    // The output is overwritten in either case, so after a false return the caller holds nullptr
    // and not an old target.
    character = caster ? AimTargetSearch::Find(*caster, &IsCastTarget) : nullptr;
    return character != nullptr;
}

bool CastCharacter::CanStartAbility()
{
    const CharacterAbilities* abilities = Abilities();
    // Without an ability list there is no way to tell whether the caster is down, so the cast is
    // refused.
    return Ability::CanStartAbility() && abilities && !PushableCharacter::IsDown(*abilities);
}

void CastCharacter::OnAbilityStarted()
{
    SetCastListeners(true);
    CharacterSound::Play(CharacterObject(), m_CastClipSet);
}

void CastCharacter::OnAbilityStopped()
{
    SetCastListeners(false);
}

void CastCharacter::OnDeinitialize()
{
    // Handlers are registered only during an activation; a caster removed in the middle of a cast
    // still has them, and they point at this object.
    if (IsActive())
    {
        SetCastListeners(false);
    }
}

void CastCharacter::OnAnimatorCastStart()
{
    // One cast per activation, however often the clip passes its cast moment.
    if (Engine::SceneObject* object = CharacterObject())
    {
        Kitbase::EventHandler::Unsubscribe(
            *object, Events::OnAnimatorCastStart,
            Kitbase::Action<>::Bind(this, &CastCharacter::OnAnimatorCastStart));
    }
    Cast();
}

void CastCharacter::OnAnimatorCastComplete()
{
    // Ends the activation, and OnAbilityStopped then removes both handlers, including a start
    // handler that never fired.
    StopAbility();
}

void CastCharacter::SetCastListeners(bool add)
{
    Engine::SceneObject* object = CharacterObject();
    // Events are kept per scene object, so without one there is nothing to subscribe to or remove
    // from.
    if (!object)
    {
        return;
    }
    const auto start =
        Kitbase::Action<>::Bind(this, &CastCharacter::OnAnimatorCastStart, "OnAnimatorCastStart");
    const auto complete =
        Kitbase::Action<>::Bind(this, &CastCharacter::OnAnimatorCastComplete, "OnAnimatorCastComplete");
    if (add)
    {
        Kitbase::EventHandler::Subscribe(*object, Events::OnAnimatorCastStart, start);
        Kitbase::EventHandler::Subscribe(*object, Events::OnAnimatorCastComplete, complete);
    }
    else
    {
        Kitbase::EventHandler::Unsubscribe(*object, Events::OnAnimatorCastStart, start);
        Kitbase::EventHandler::Unsubscribe(*object, Events::OnAnimatorCastComplete, complete);
    }
}
