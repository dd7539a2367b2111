#include "game/Character/Abilities/PushCharacter.h"

#include "controller/Audio/AudioManager.h"
#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/Abilities/Fall.h"
#include "controller/Character/Abilities/HeightChange.h"
#include "controller/Character/Abilities/Jump.h"
#include "controller/Character/BaseCharacter.h"
#include "controller/Character/Identifiers/CapsuleColliderPositioner.h"
#include "controller/Character/PlayerCharacter.h"
#include "controller/Events/CharacterEvents.h"
#include "controller/Events/Events.h"
#include "controller/Traits/CharacterHealth.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/Character/FrameworkCharacter.h"
#include "game/Character/Abilities/PushableCharacter.h"
#include "game/PowerUps/Invisibility.h"
#include "game/PowerUps/Shield.h"
#include "kitbase/Events/EventHandler.h"

#include <glm/geometric.hpp>

namespace
{
// An interrupted animation (the pusher knocked over mid-push) never reaches its end point; the
// push must not stay on and keep the character from falling for the rest of the match.
constexpr float MaxPushSeconds = 2.0f;

Kitbase::Action<> Handler(PushCharacter* self, void (PushCharacter::*method)(), const char* label)
{
    return Kitbase::Action<>::Bind(self, method, label);
}
} // namespace

PushCharacter::PushCharacter()
{
    // Every character may push at any time: nothing needs to be inside a trigger zone first.
    SetDetectionMode(ObjectDetectionMode::None);
}

bool PushCharacter::CanPushCharacter(const Framework::Character::FrameworkCharacter& character)
{
    const BaseCharacter* base = character.BaseCharacter();
    if (!base)
    {
        return false;
    }
    if (const CharacterHealth* health = base->Health(); health && !health->IsAlive())
    {
        return false;
    }
    if (character.IsPowerUpActive<Game::PowerUps::Shield>() ||
        character.IsPowerUpActive<Game::PowerUps::Invisibility>())
    {
        return false;
    }
    const CharacterAbilities* abilities = base->CharacterAbilities();
    return !abilities || !PushableCharacter::IsDown(*abilities);
}

bool PushCharacter::CanPushCharacter(BaseCharacter* character) const
{
    if (!character || character == Character())
    {
        return false;
    }
    if (!m_CanPushPlayer && dynamic_cast<PlayerCharacter*>(character))
    {
        return false;
    }
    const auto* framework = character->GetComponent<Framework::Character::FrameworkCharacter>();
    if (!framework || !CanPushCharacter(*framework))
    {
        return false;
    }
    return IsPositionInFront(character->GetTransform().Position());
}

bool PushCharacter::IsPositionInFront(const glm::vec3& position) const
{
    if (!m_CheckAngle)
    {
        return true;
    }
    const Engine::Transform* transform = CharacterTransform();
    if (!transform)
    {
        return false;
    }
    glm::vec3 direction = position - transform->Position();
    direction.y = 0.0f;
    const float length = glm::length(direction);
    direction = length > 1e-5f ? direction / length : glm::vec3(0.0f);
    return glm::dot(direction, transform->Forward()) > 0.5f;
}

bool PushCharacter::CanPush(BaseCharacter*& character)
{
    return TryGetClosestEnemy(character);
}

bool PushCharacter::TryGetClosestEnemy(BaseCharacter*& enemy)
{
    enemy = nullptr;
    const Engine::Transform* transform = CharacterTransform();
    if (!transform)
    {
        return false;
    }
    // The offset is in world axes, as configured; the templates keep it vertical.
    const int count = Engine::Physics::OverlapSphere(transform->Position() + CastOffset(), CastDistance(),
                                                     m_CharacterHits.data(), MaxHits, DetectLayers(),
                                                     Engine::QueryTriggers::Ignore);
    float nearest = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        Engine::Collider* hit = m_CharacterHits[static_cast<size_t>(i)];
        m_CharacterHits[static_cast<size_t>(i)] = nullptr;
        const auto* positioner = hit ? hit->Owner().GetComponent<CapsuleColliderPositioner>() : nullptr;
        BaseCharacter* candidate = positioner ? positioner->Character() : nullptr;
        if (!CanPushCharacter(candidate))
        {
            continue;
        }
        glm::vec3 offset = candidate->GetTransform().Position() - transform->Position();
        const float distance = offset.x * offset.x + offset.z * offset.z;
        if (!enemy || distance < nearest)
        {
            enemy = candidate;
            nearest = distance;
        }
    }
    return enemy != nullptr;
}

void PushCharacter::Push(BaseCharacter& character)
{
    const CharacterAbilities* abilities = character.CharacterAbilities();
    const Engine::Transform* transform = CharacterTransform();
    if (!abilities || !abilities->GetAbility<PushableCharacter>() || !transform)
    {
        return;
    }
    const glm::vec3 force = m_WorkingForce * 100.0f * (glm::vec3(0.0f, 1.0f, 0.0f) + transform->Forward());
    Kitbase::EventHandler::Execute(character.Owner(), CharacterEvents::OnCharacterPush, Character(), force, true);
    if (Engine::AudioSource* source = m_AudioSource.Get(); source && m_PushClipSet && !m_PushClipSet->Clips().empty())
    {
        AudioManager::Instance()->PlayAudioClipSet(*source, m_PushClipSet.get());
    }
}

bool PushCharacter::CanStartAbility()
{
    if (Engine::Time::Now() < m_LastTimeUse + TransitionTime)
    {
        return false;
    }
    return DetectObjectBase::CanStartAbility();
}

bool PushCharacter::ShouldBlockAbilityStart(Ability* startingAbility)
{
    return dynamic_cast<Fall*>(startingAbility) || dynamic_cast<HeightChange*>(startingAbility);
}

bool PushCharacter::ShouldStopActiveAbility(Ability* activeAbility)
{
    return dynamic_cast<Fall*>(activeAbility) || dynamic_cast<Jump*>(activeAbility);
}

void PushCharacter::OnCreated()
{
    if (!m_AudioSource.Get() && CharacterObject())
    {
        m_AudioSource = CharacterObject()->GetComponent<Engine::AudioSource>();
    }
    SetListeners(true);
}

void PushCharacter::OnDeinitialize()
{
    SetListeners(false);
}

void PushCharacter::SetListeners(bool add)
{
    Engine::SceneObject* object = CharacterObject();
    if (!object || add == m_Subscribed)
    {
        return;
    }
    m_Subscribed = add;
    const auto start = Handler(this, &PushCharacter::OnAnimatorPushStart, "OnAnimatorPushStart");
    const auto complete = Handler(this, &PushCharacter::OnAnimatorPushComplete, "OnAnimatorPushComplete");
    if (add)
    {
        Kitbase::EventHandler::Subscribe(*object, Events::OnAnimatorPushStart, start);
        Kitbase::EventHandler::Subscribe(*object, Events::OnAnimatorPushComplete, complete);
    }
    else
    {
        Kitbase::EventHandler::Unsubscribe(*object, Events::OnAnimatorPushStart, start);
        Kitbase::EventHandler::Unsubscribe(*object, Events::OnAnimatorPushComplete, complete);
    }
}

void PushCharacter::OnAbilityStarted()
{
    m_WaitForHit = true;
    m_WaitForComplete = false;
    m_StopFrame = -1;
    m_StartTime = Engine::Time::Now();
}

void PushCharacter::OnAnimatorPushStart()
{
    if (!IsActive() || !m_WaitForHit)
    {
        return;
    }
    m_WaitForHit = false;
    BaseCharacter* victim = nullptr;
    if (TryGetClosestEnemy(victim))
    {
        Push(*victim);
    }
    m_WaitForComplete = true;
}

void PushCharacter::OnAnimatorPushComplete()
{
    if (!IsActive() || !m_WaitForComplete)
    {
        return;
    }
    m_WaitForComplete = false;
    m_StopFrame = Engine::Time::FrameCount() + 1;
}

void PushCharacter::UpdateEachFrame()
{
    const bool due = m_StopFrame >= 0 && Engine::Time::FrameCount() >= m_StopFrame;
    if (due || Engine::Time::Now() > m_StartTime + MaxPushSeconds)
    {
        StopAbility();
    }
}

void PushCharacter::OnAbilityStopped()
{
    DetectObjectBase::OnAbilityStopped();
    m_LastTimeUse = Engine::Time::Now();
    m_WaitForHit = false;
    m_WaitForComplete = false;
    m_StopFrame = -1;
}

void PushCharacter::SetAudioSource(Engine::AudioSource* source)
{
    m_AudioSource = source;
}
