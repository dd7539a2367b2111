#include "game/Character/Abilities/PushableCharacter.h"

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/Abilities/HeightChange.h"
#include "controller/Character/BaseCharacter.h"
#include "controller/Character/CharacterLocomotion.h"
#include "controller/Events/AnimatorEvents.h"
#include "controller/Events/CharacterEvents.h"
#include "controller/Events/Events.h"
#include "controller/Traits/CharacterHealth.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "kitbase/Events/EventHandler.h"
#include "kitbase/Scheduling/Scheduler.h"

#include <glm/geometric.hpp>

namespace
{
using PushAction = Kitbase::Action<BaseCharacter*, glm::vec3, bool>;
using DeathAction = Kitbase::Action<glm::vec3, glm::vec3, Engine::SceneObject*>;

Engine::Transform* Bone(const BaseCharacter* character, Engine::HumanBone bone)
{
    Engine::Animator* animator = character ? character->GetComponent<Engine::Animator>() : nullptr;
    return animator ? animator->GetBoneTransform(bone) : nullptr;
}
} // namespace

bool PushableCharacter::IsDown(const CharacterAbilities& abilities)
{
    const PushableCharacter* pushable = abilities.GetAbility<PushableCharacter>();
    return pushable && (pushable->IsActive() || pushable->IsKnockedOver());
}

void PushableCharacter::OnCreated()
{
    m_WaitRevive = false;
    if (Engine::SceneObject* object = CharacterObject(); object && !m_Subscribed)
    {
        m_Subscribed = true;
        Kitbase::EventHandler::Subscribe(*object, CharacterEvents::OnCharacterPush,
                                         PushAction::Bind(this, &PushableCharacter::OnCharacterPush, "OnCharacterPush"));
    }
}

void PushableCharacter::OnDeinitialize()
{
    Kitbase::Scheduler::Cancel(m_ScheduledEnd);
    m_ScheduledEnd.reset();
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
    m_PushFrom = from;
    m_Force = force;
    Push(autoRevive);
}

void PushableCharacter::Push(bool autoRevive)
{
    if (!StartRagdoll())
    {
        return;
    }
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
    if (m_ScheduledEnd)
    {
        return;
    }
    m_ScheduledEnd =
        Kitbase::Scheduler::Schedule(delay, Kitbase::Action<>::Bind(this, &PushableCharacter::OnLyingTimeOver, "OnLyingTimeOver"));
}

void PushableCharacter::OnLyingTimeOver()
{
    m_ScheduledEnd.reset();
    // A character that died lying there stays down.
    if (IsAlive())
    {
        m_WaitRevive = true;
    }
}

void PushableCharacter::StartRevive()
{
    m_WaitRevive = true;
}

bool PushableCharacter::IsAlive() const
{
    const BaseCharacter* character = Character();
    const CharacterHealth* health = character ? character->Health() : nullptr;
    return !health || health->IsAlive();
}

bool PushableCharacter::IsBodyOnGround() const
{
    const Engine::Transform* spine = Bone(Character(), Engine::HumanBone::Spine);
    if (!spine)
    {
        return false;
    }
    Engine::RaycastHit hit;
    return Engine::Physics::Raycast(spine->Position(), glm::vec3(0.0f, -1.0f, 0.0f), GroundRayLength, hit,
                                    m_GroundMask, Engine::QueryTriggers::Ignore);
}

bool PushableCharacter::CanStartAbility()
{
    return Ability::CanStartAbility() && m_WaitRevive && IsAlive() && IsBodyOnGround();
}

bool PushableCharacter::ShouldBlockAbilityStart(Ability* startingAbility)
{
    return dynamic_cast<HeightChange*>(startingAbility) != nullptr;
}

void PushableCharacter::OnAbilityStarted()
{
    m_WaitRevive = false;
    // Read how the body lies before the standing pose replaces it.
    const Engine::Transform* hips = Bone(Character(), Engine::HumanBone::Hips);
    const bool faceUp = hips && glm::dot(hips->Forward(), glm::vec3(0.0f, 1.0f, 0.0f)) > 0.866f;
    Revive();
    SetAbilityIntDataParameter(faceUp ? FaceUpVariant : FaceDownVariant);
    SetGetUpListeners(true);
}

void PushableCharacter::Revive()
{
    BaseCharacter* character = Character();
    if (const Engine::Transform* spine = Bone(character, Engine::HumanBone::Spine))
    {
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
    StopAbility();
}

void PushableCharacter::OnCharacterDeath(glm::vec3, glm::vec3, Engine::SceneObject*)
{
    StopAbility(false, true);
    if (!IsRagdollActive())
    {
        StartRagdoll();
    }
}

void PushableCharacter::OnAbilityStopped()
{
    m_WaitRevive = false;
    m_IsKnockedOver = false;
    if (Engine::SceneObject* object = CharacterObject())
    {
        Kitbase::EventHandler::Execute(*object, Events::OnCharacterStartStopPushed, false);
    }
    SetGetUpListeners(false);
}

void PushableCharacter::SetGetUpListeners(bool add)
{
    Engine::SceneObject* object = CharacterObject();
    if (!object || add == m_GetUpSubscribed)
    {
        return;
    }
    m_GetUpSubscribed = add;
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

// The limp body is the ragdoll's; until a character has one, a hit leaves it standing.
bool PushableCharacter::StartRagdoll()
{
    return false;
}

void PushableCharacter::StopRagdoll() {}

bool PushableCharacter::IsRagdollActive() const
{
    return false;
}

void PushableCharacter::ResetSkinPose() {}
