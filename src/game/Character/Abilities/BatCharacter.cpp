#include "game/Character/Abilities/BatCharacter.h"

#include "controller/Audio/AudioManager.h"
#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/Abilities/Fall.h"
#include "controller/Character/Abilities/HeightChange.h"
#include "controller/Character/Abilities/Jump.h"
#include "controller/Character/BaseCharacter.h"
#include "controller/Character/Identifiers/CapsuleColliderPositioner.h"
#include "controller/Events/CharacterEvents.h"
#include "controller/Events/Events.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/Character/FrameworkCharacter.h"
#include "game/Character/Abilities/PushCharacter.h"
#include "game/Character/Abilities/PushableCharacter.h"
#include "kitbase/Events/EventHandler.h"
#include "kitbase/Utils/LayerManager.h"

#include <glm/geometric.hpp>

namespace
{
// As for the push: a swing whose animation was cut short must still end.
constexpr float MaxSwingSeconds = 2.0f;
} // namespace

BatCharacter::BatCharacter()
{
    SetAbilityIndexParameter(-1);
    SetAllowPositionalInput(true);
    SetAllowRotationalInput(true);
}

Engine::SceneObject* BatCharacter::BatObject() const
{
    Engine::SceneObject* bat = m_Bat.Get();
    return bat && bat->ActiveSelf() ? bat : nullptr;
}

bool BatCharacter::ShouldBlockAbilityStart(Ability* startingAbility)
{
    return dynamic_cast<Fall*>(startingAbility) || dynamic_cast<HeightChange*>(startingAbility);
}

bool BatCharacter::ShouldStopActiveAbility(Ability* activeAbility)
{
    return dynamic_cast<Fall*>(activeAbility) || dynamic_cast<Jump*>(activeAbility);
}

void BatCharacter::OnCreated()
{
    if (!m_AudioSource.Get() && CharacterObject())
    {
        m_AudioSource = CharacterObject()->GetComponent<Engine::AudioSource>();
    }
    SetListeners(true);
}

void BatCharacter::OnDeinitialize()
{
    SetListeners(false);
    if (Engine::SceneObject* bat = m_Bat.Get())
    {
        Engine::Runtime::Current().Destroy(*bat);
    }
}

void BatCharacter::SetListeners(bool add)
{
    Engine::SceneObject* object = CharacterObject();
    if (!object || add == m_Subscribed)
    {
        return;
    }
    m_Subscribed = add;
    const auto start = Kitbase::Action<>::Bind(this, &BatCharacter::OnAnimatorPushStart, "OnAnimatorPushStart");
    const auto complete =
        Kitbase::Action<>::Bind(this, &BatCharacter::OnAnimatorPushComplete, "OnAnimatorPushComplete");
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

void BatCharacter::OnAbilityStarted()
{
    m_WaitForHit = true;
    m_WaitForComplete = false;
    m_StopFrame = -1;
    m_StartTime = Engine::Time::Now();
    if (!m_BatTemplate || !m_BatTemplate->Valid())
    {
        return;
    }
    if (!m_Anchor.Get())
    {
        Engine::Animator* animator = Character() ? Character()->GetComponent<Engine::Animator>() : nullptr;
        if (Engine::Transform* hand = animator ? animator->GetBoneTransform(Engine::HumanBone::RightHand) : nullptr)
        {
            m_Anchor = &hand->Owner();
        }
    }
    // One bat per character, made at its first swing and kept hidden between swings.
    if (Engine::SceneObject* bat = m_Bat.Get())
    {
        bat->SetActive(true);
    }
    else
    {
        Engine::SceneObject& made = m_BatTemplate->Instantiate();
        m_BatRotation = made.GetTransform().LocalRotation();
        m_Bat = &made;
    }
    PlaceBat();
}

void BatCharacter::UpdateAbility()
{
    PlaceBat();
}

void BatCharacter::PlaceBat()
{
    Engine::SceneObject* bat = BatObject();
    const Engine::Transform* character = CharacterTransform();
    if (!bat || !character)
    {
        return;
    }
    const Engine::SceneObject* anchor = m_Anchor.Get();
    const glm::vec3 position = anchor ? anchor->GetTransform().Position() : character->Position();
    bat->GetTransform().SetPositionAndRotation(position, Engine::Math::LookRotation(character->Forward()) * m_BatRotation);
}

void BatCharacter::OnAnimatorPushStart()
{
    if (!IsActive() || !m_WaitForHit)
    {
        return;
    }
    m_WaitForHit = false;
    if (Swing() > 0)
    {
        if (Engine::AudioSource* source = m_AudioSource.Get(); source && m_PushClipSet && !m_PushClipSet->Clips().empty())
        {
            AudioManager::Instance()->PlayAudioClipSet(*source, m_PushClipSet.get());
        }
    }
    m_WaitForComplete = true;
}

int BatCharacter::Swing()
{
    const Engine::Transform* transform = CharacterTransform();
    BaseCharacter* swinger = Character();
    if (!transform || !swinger)
    {
        return 0;
    }
    const glm::vec3 centre = transform->Position();
    const int count = Engine::Physics::OverlapSphere(centre, m_Radius, m_CharacterHits.data(), MaxHits,
                                                     1u << Kitbase::LayerManager::CharacterLayer,
                                                     Engine::QueryTriggers::Ignore);
    int hits = 0;
    for (int i = 0; i < count; ++i)
    {
        Engine::Collider* hit = m_CharacterHits[static_cast<size_t>(i)];
        m_CharacterHits[static_cast<size_t>(i)] = nullptr;
        const auto* positioner = hit ? hit->Owner().GetComponent<CapsuleColliderPositioner>() : nullptr;
        BaseCharacter* victim = positioner ? positioner->Character() : nullptr;
        if (!victim || victim == swinger)
        {
            continue;
        }
        const auto* framework = victim->GetComponent<Framework::Character::FrameworkCharacter>();
        if (!framework || !PushCharacter::CanPushCharacter(*framework))
        {
            continue;
        }
        glm::vec3 direction = victim->GetTransform().Position() - centre;
        const float length = glm::length(direction);
        direction = length > 1e-5f ? direction / length : glm::vec3(0.0f);
        const glm::vec3 force = m_Force * 100.0f * (glm::vec3(0.0f, 1.0f, 0.0f) + direction);
        Kitbase::EventHandler::Execute(victim->Owner(), CharacterEvents::OnCharacterPush, swinger, force, true);
        ++hits;
    }
    return hits;
}

void BatCharacter::OnAnimatorPushComplete()
{
    if (!IsActive() || !m_WaitForComplete)
    {
        return;
    }
    m_WaitForComplete = false;
    m_StopFrame = Engine::Time::FrameCount() + 1;
}

void BatCharacter::UpdateEachFrame()
{
    const bool due = m_StopFrame >= 0 && Engine::Time::FrameCount() >= m_StopFrame;
    if (due || Engine::Time::Now() > m_StartTime + MaxSwingSeconds)
    {
        StopAbility();
    }
}

void BatCharacter::OnAbilityStopped()
{
    m_WaitForHit = false;
    m_WaitForComplete = false;
    m_StopFrame = -1;
    if (Engine::SceneObject* bat = m_Bat.Get())
    {
        bat->SetActive(false);
    }
}

void BatCharacter::SetAudioSource(Engine::AudioSource* source)
{
    m_AudioSource = source;
}
