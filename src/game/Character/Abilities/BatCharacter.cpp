#include "game/Character/Abilities/BatCharacter.h"

#include "controller/Audio/AudioManager.h"
#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/BaseCharacter.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Math.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/Character/FrameworkCharacter.h"
#include "game/Character/Abilities/PushCharacter.h"
#include "game/Character/Abilities/PushableCharacter.h"
#include "kitbase/Utils/LayerManager.h"

#include <glm/geometric.hpp>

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
    return PushSwing::BlocksStart(startingAbility);
}

bool BatCharacter::ShouldStopActiveAbility(Ability* activeAbility)
{
    return PushSwing::IsStoppedBy(activeAbility);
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
    m_Swing.Listen(
        CharacterObject(), add,
        Kitbase::Action<>::Bind(this, &BatCharacter::OnAnimatorPushStart, "OnAnimatorPushStart"),
        Kitbase::Action<>::Bind(this, &BatCharacter::OnAnimatorPushComplete, "OnAnimatorPushComplete"));
}

void BatCharacter::OnAbilityStarted()
{
    m_Swing.Begin();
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
    m_Swing.OnPushPoint(IsActive(),
                        [this]
                        {
                            if (Swing() > 0)
                            {
                                if (Engine::AudioSource* source = m_AudioSource.Get();
                                    source && m_PushClipSet && !m_PushClipSet->Clips().empty())
                                {
                                    AudioManager::Instance()->PlayAudioClipSet(*source, m_PushClipSet.get());
                                }
                            }
                        });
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
    int hits = 0;
    m_HitSearch.ForEachCharacter(centre, m_Radius, 1u << Kitbase::LayerManager::CharacterLayer, swinger,
                                 [&](BaseCharacter& victim)
                                 {
                                     const auto* framework =
                                         victim.GetComponent<Framework::Character::FrameworkCharacter>();
                                     if (!framework || !PushCharacter::CanPushCharacter(*framework))
                                     {
                                         return;
                                     }
                                     glm::vec3 direction = victim.GetTransform().Position() - centre;
                                     const float length = glm::length(direction);
                                     direction = length > 1e-5f ? direction / length : glm::vec3(0.0f);
                                     CharacterHitSearch::Hit(victim, swinger, m_Force, direction);
                                     ++hits;
                                 });
    return hits;
}

void BatCharacter::OnAnimatorPushComplete()
{
    m_Swing.OnEndPoint(IsActive());
}

void BatCharacter::UpdateEachFrame()
{
    if (m_Swing.IsOver())
    {
        StopAbility();
    }
}

void BatCharacter::OnAbilityStopped()
{
    m_Swing.End();
    if (Engine::SceneObject* bat = m_Bat.Get())
    {
        bat->SetActive(false);
    }
}

void BatCharacter::SetAudioSource(Engine::AudioSource* source)
{
    m_AudioSource = source;
}
