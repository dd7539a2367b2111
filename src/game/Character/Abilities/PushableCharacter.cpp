/*
 * Turns a push into a limp fall and a later get-up. A push starts the ragdoll ability and, with
 * automatic recovery, notes an end time that UpdateInactiveAbility polls; once it passes,
 * m_WaitRevive lets CanStartAbility succeed for a living character with ground under its spine.
 * The ability itself is active only for the get-up: starting it moves the standing body to the
 * limp one and stops the ragdoll, and the reveal event, a time limit or death ends it.
 * m_IsKnockedOver spans both phases, from the hit to that end.
 */
#include "game/Character/Abilities/PushableCharacter.h"

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/Abilities/HeightChange.h"
#include "controller/Character/Abilities/Ragdoll.h"
#include "controller/Character/BaseCharacter.h"
#include "controller/Character/CharacterLocomotion.h"
#include "controller/Character/Skins/CharacterSkin.h"
#include "controller/Character/Skins/CharacterSkinHandler.h"
#include "controller/Events/AnimatorEvents.h"
#include "controller/Events/CharacterEvents.h"
#include "controller/Events/Events.h"
#include "controller/Traits/CharacterHealth.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "kitbase/Events/EventHandler.h"

#include <glm/geometric.hpp>

namespace
{
using PushAction = Kitbase::Action<BaseCharacter*, glm::vec3, bool>;
using DeathAction = Kitbase::Action<glm::vec3, glm::vec3, Engine::SceneObject*>;

// Gives nullptr for a null character or one without an animator, so callers need to test only the
// result.
Engine::Transform* Bone(const BaseCharacter* character, Engine::HumanBone bone)
{
    Engine::Animator* animator = character ? character->GetComponent<Engine::Animator>() : nullptr;
    return animator ? animator->GetBoneTransform(bone) : nullptr;
}
} // namespace

bool PushableCharacter::IsDown(const CharacterAbilities& abilities)
{
    // While the body lies limp this ability is not active yet, so m_IsKnockedOver speaks for that
    // phase. The ragdoll is asked as well because it can run without a push, as after a death
    // during the get-up, when the flag is already cleared.
    const PushableCharacter* pushable = abilities.GetAbility<PushableCharacter>();
    const Ragdoll* ragdoll = abilities.GetAbility<Ragdoll>();
    return (pushable && (pushable->IsActive() || pushable->IsKnockedOver())) || (ragdoll && ragdoll->IsActive());
}

void PushableCharacter::OnCreated()
{
    m_WaitRevive = false;
    if (Engine::SceneObject* object = CharacterObject(); object && !m_Subscribed)
    {
        // The flag keeps a second OnCreated from subscribing twice, which would handle each push
        // twice.
        m_Subscribed = true;
        Kitbase::EventHandler::Subscribe(*object, CharacterEvents::OnCharacterPush,
                                         PushAction::Bind(this, &PushableCharacter::OnCharacterPush, "OnCharacterPush"));
    }
    // For the whole life of the ability, acted on only while getting up: a get-up subscribes nothing.
    SetGetUpListeners(true);
}

void PushableCharacter::OnDeinitialize()
{
    // Drops a pending end of lying, so that a later update finds nothing due.
    m_LyingEnd = -1.0f;
    SetGetUpListeners(false);
    if (Engine::SceneObject* object = CharacterObject(); object && m_Subscribed)
    {
        m_Subscribed = false;
        Kitbase::EventHandler::Unsubscribe(*object, CharacterEvents::OnCharacterPush,
                                           PushAction::Bind(this, &PushableCharacter::OnCharacterPush, "OnCharacterPush"));
    }
}

void PushableCharacter::OnCharacterPush(BaseCharacter* from, glm::vec3 force, bool autoRevive)
{
    // Both are stored before Push because StartRagdoll reads them. They outlive the hit, so a
    // direct call of Push knocks the character over with the last force again.
    m_PushFrom = from;
    m_Force = force;
    Push(autoRevive);
}

void PushableCharacter::Push(bool autoRevive)
{
    // A character that is already limp leaves here: a second hit sends no second event and does
    // not lengthen the lying time.
    if (!StartRagdoll())
    {
        return;
    }
    // Set before the event goes out, so a listener asking IsKnockedOver already gets true.
    m_IsKnockedOver = true;
    SetHidden(true);
    if (Engine::SceneObject* object = CharacterObject())
    {
        Kitbase::EventHandler::Execute(*object, Events::OnCharacterStartStopPushed, true);
    }
    if (autoRevive)
    {
        ReviveWithDelay(m_RagdollStopDelay);
    }
}

void PushableCharacter::ReviveWithDelay(float delay)
{
    // The first end set wins. A push at 10 s with a delay of 1.25 s ends the lying at 11.25 s, and
    // another call at 11 s changes nothing.
    if (m_LyingEnd >= 0.0f)
    {
        return;
    }
    m_LyingEnd = Engine::Time::Now() + delay;
}

// The pending end of the lying time is kept as a time rather than a scheduled call, so that being
// knocked over makes nothing new.
void PushableCharacter::UpdateInactiveAbility()
{
    if (m_LyingEnd >= 0.0f && Engine::Time::Now() >= m_LyingEnd)
    {
        OnLyingTimeOver();
    }
}

void PushableCharacter::OnLyingTimeOver()
{
    // Cleared first: a value left here would fire again on the next update and make
    // ReviveWithDelay refuse the next knock-down.
    m_LyingEnd = -1.0f;
    // A character that died lying there stays down.
    if (IsAlive())
    {
        m_WaitRevive = true;
    }
}

void PushableCharacter::StartRevive()
{
    // Only raises the request. Being alive and having ground below are left to CanStartAbility, so
    // this may be called while the body is still in the air.
    m_WaitRevive = true;
}

bool PushableCharacter::IsAlive() const
{
    const BaseCharacter* character = Character();
    const CharacterHealth* health = character ? character->Health() : nullptr;
    // A character without a health component counts as alive and can therefore get up.
    return !health || health->IsAlive();
}

bool PushableCharacter::IsBodyOnGround() const
{
    const Engine::Transform* spine = Bone(Character(), Engine::HumanBone::Spine);
    if (!spine)
    {
        // Without a spine bone the body never counts as grounded, and the get-up cannot start.
        return false;
    }
    Engine::RaycastHit hit;
    // The ray reaches 0.75 down from the spine: a spine 0.5 above the floor passes, one still
    // flying at 1.5 does not. Triggers are ignored, so a trigger volume cannot pass for ground.
    return Engine::Physics::Raycast(spine->Position(), glm::vec3(0.0f, -1.0f, 0.0f), GroundRayLength, hit,
                                    m_GroundMask, Engine::QueryTriggers::Ignore);
}

bool PushableCharacter::CanStartAbility()
{
    // The raycast comes last and runs only when a get-up is wanted. A failed test leaves
    // m_WaitRevive set, so the get-up can be tried again until the body has landed.
    return Ability::CanStartAbility() && m_WaitRevive && IsAlive() && IsBodyOnGround();
}

// Running alongside the ragdoll, the get-up still holds off every exclusive ability (a fall the
// standing body starts by being teleported off the ground would cut the get-up animation short and
// its end would never come) and the crouch; only a new collapse may come through.
bool PushableCharacter::ShouldBlockAbilityStart(Ability* startingAbility)
{
    // Tested first so that the rule below cannot hold back a collapse. startingAbility must not be
    // null, as that rule calls it.
    if (dynamic_cast<Ragdoll*>(startingAbility))
    {
        return false;
    }
    // The crouch is named by type so that it is blocked whether or not it is concurrent.
    return dynamic_cast<HeightChange*>(startingAbility) || !startingAbility->IsConcurrent();
}

void PushableCharacter::UpdateEachFrame()
{
    // An animator that never plays the get-up to its end must not leave the character half risen.
    if (Engine::Time::Now() > m_GetUpStart + MaxGetUpSeconds)
    {
        StopAbility();
    }
}

void PushableCharacter::OnAbilityStarted()
{
    // The request is used up here; another get-up needs a new one.
    m_WaitRevive = false;
    // Starts the clock for UpdateEachFrame: a get-up begun at 20 s is stopped in the first frame
    // after 23 s.
    m_GetUpStart = Engine::Time::Now();
    // Read how the body lies before the standing pose replaces it.
    const Engine::Transform* hips = Bone(Character(), Engine::HumanBone::Hips);
    // The dot product is the cosine of the angle between the hips' forward and straight up, and
    // 0.866 is the cosine of 30 degrees. Hips tilted 20 degrees give 0.94 and count as face up; 45
    // degrees give 0.71 and count as face down, as do missing hips.
    const bool faceUp = hips && glm::dot(hips->Forward(), glm::vec3(0.0f, 1.0f, 0.0f)) > 0.866f;
    Revive();
    SetAbilityIntDataParameter(faceUp ? FaceUpVariant : FaceDownVariant);
}

void PushableCharacter::Revive()
{
    BaseCharacter* character = Character();
    if (const Engine::Transform* spine = Bone(character, Engine::HumanBone::Spine))
    {
        // Copied before anything moves, so both calls below get the same place. Without a spine
        // the body rises where it last stood, but the pose and the ragdoll are still reset.
        const glm::vec3 position = spine->Position();
        if (CharacterLocomotion* locomotion = Locomotion())
        {
            locomotion->Teleport(position);
            locomotion->GetTransform().SetPosition(position);
        }
    }
    ResetSkinPose();
    StopRagdoll();
    SetHidden(false);
}

void PushableCharacter::OnRevealComplete()
{
    // The listener stays on for the ability's whole life, so a reveal outside a get-up must be
    // ignored.
    if (!IsActive())
    {
        return;
    }
    StopAbility();
}

void PushableCharacter::OnCharacterDeath(glm::vec3, glm::vec3, Engine::SceneObject*)
{
    // A death while lying limp needs nothing here: the ragdoll is already on, and IsAlive keeps
    // the get-up from starting.
    if (!IsActive())
    {
        return;
    }
    StopAbility(false, true);
    // The get-up had ended the ragdoll, so the body must go limp anew, with the force remembered
    // from the push. The test allows for a ragdoll that something else has already started.
    if (!IsRagdollActive())
    {
        StartRagdoll();
    }
}

void PushableCharacter::OnAbilityStopped()
{
    // Both flags are cleared before the event, so its listeners find the character standing. The
    // false sent here answers the true sent by Push.
    m_WaitRevive = false;
    m_IsKnockedOver = false;
    if (Engine::SceneObject* object = CharacterObject())
    {
        Kitbase::EventHandler::Execute(*object, Events::OnCharacterStartStopPushed, false);
    }
}

void PushableCharacter::SetGetUpListeners(bool add)
{
    Engine::SceneObject* object = CharacterObject();
    // Repeated calls with the same value do nothing. Without an object the flag is left alone, so
    // it still tells what is really subscribed.
    if (!object || add == m_GetUpSubscribed)
    {
        return;
    }
    m_GetUpSubscribed = add;
    // One pair of bindings serves both branches, so what is removed is bound exactly as what was
    // added.
    const auto reveal = Kitbase::Action<>::Bind(this, &PushableCharacter::OnRevealComplete,
                                                "OnCharacterAnimatorPushRevealComplete");
    const auto death = DeathAction::Bind(this, &PushableCharacter::OnCharacterDeath, "OnCharacterDeath");
    if (add)
    {
        Kitbase::EventHandler::Subscribe(*object, AnimatorEvents::OnCharacterAnimatorPushRevealComplete, reveal);
        Kitbase::EventHandler::Subscribe(*object, CharacterEvents::OnCharacterDeath, death);
    }
    else
    {
        Kitbase::EventHandler::Unsubscribe(*object, AnimatorEvents::OnCharacterAnimatorPushRevealComplete, reveal);
        Kitbase::EventHandler::Unsubscribe(*object, CharacterEvents::OnCharacterDeath, death);
    }
}

void PushableCharacter::SetHidden(bool hidden)
{
    if (Engine::SceneObject* object = m_HideWhenPushed.Get())
    {
        object->SetActive(!hidden);
    }
}

Ragdoll* PushableCharacter::RagdollAbility() const
{
    const CharacterAbilities* abilities = Abilities();
    return abilities ? abilities->GetAbility<Ragdoll>() : nullptr;
}

bool PushableCharacter::StartRagdoll()
{
    Ragdoll* ragdoll = RagdollAbility();
    CharacterAbilities* abilities = Abilities();
    // A body without bone bodies (no skin worn yet) cannot go limp, and could never come to rest on
    // the ground to get up again: it takes the hit as a character without a ragdoll does.
    if (!ragdoll || ragdoll->IsActive() || ragdoll->Rigidbodies().empty() || !abilities)
    {
        return false;
    }
    const BaseCharacter* from = m_PushFrom.Get();
    const Engine::Transform* self = CharacterTransform();
    // The hit comes from where the pusher stands now. If the pusher is gone or was never given,
    // the character's own position stands in, and the origin if there is no transform either.
    const glm::vec3 point = from ? from->GetTransform().Position() : (self ? self->Position() : glm::vec3(0.0f));
    ragdoll->SetParameters(m_Force, point);
    abilities->TryStartAbility(ragdoll, false);
    return true;
}

void PushableCharacter::StopRagdoll()
{
    Ragdoll* ragdoll = RagdollAbility();
    if (CharacterAbilities* abilities = Abilities(); ragdoll && abilities)
    {
        abilities->TryStopAbility(ragdoll, false);
    }
}

bool PushableCharacter::IsRagdollActive() const
{
    const Ragdoll* ragdoll = RagdollAbility();
    return ragdoll && ragdoll->IsActive();
}

void PushableCharacter::ResetSkinPose()
{
    const BaseCharacter* character = Character();
    const auto* handler = character ? character->GetComponent<CharacterSkinHandler>() : nullptr;
    if (CharacterSkin* skin = handler ? handler->CurrentSkin() : nullptr)
    {
        skin->GetTransform().SetLocalPosition(glm::vec3(0.0f));
        // glm takes w first, so this is the identity rotation.
        skin->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}
