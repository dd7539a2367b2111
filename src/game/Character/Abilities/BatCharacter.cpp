/*
 * Swings a bat once per activation and knocks over the pushable characters around the swinger. The
 * animation drives it: its push event leads to the search and the hits, its complete event marks
 * the end, and the per-frame update then stops the ability. PushSwing keeps the state of the
 * swing, HeldProp the bat object and CharacterHitSearch the overlap results. The event listeners
 * stay registered from creation to deinitialisation, which is why both handlers pass on whether
 * the ability is active.
 */
#include "game/Character/Abilities/BatCharacter.h"

#include "controller/Audio/AudioManager.h"
#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/BaseCharacter.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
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
    // A source given through SetAudioSource before this point is kept; the character's own is the
    // fallback.
    if (!m_AudioSource.Get() && CharacterObject())
    {
        m_AudioSource = CharacterObject()->GetComponent<Engine::AudioSource>();
    }
    SetListeners(true);
}

void BatCharacter::OnStart()
{
    // Made at spawn so a swing in the middle of a match builds nothing.
    if (m_BatTemplate && m_BatTemplate->Valid())
    {
        m_Bat.Prepare(*m_BatTemplate);
    }
}

void BatCharacter::OnDeinitialize()
{
    // The handlers are bound to this object, so they are taken off before it goes away.
    SetListeners(false);
    m_Bat.Destroy();
}

void BatCharacter::SetListeners(bool add)
{
    // Adding and removing go through the same two bindings, so what is taken off is what was put
    // on.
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
    // The right hand is looked up only while no hand is set, so an anchor from SetAnchor wins over
    // the bone. If the animator or the bone is missing, the hand stays unset and the next swing
    // tries again.
    if (!m_Bat.Hand())
    {
        Engine::Animator* animator = Character() ? Character()->GetComponent<Engine::Animator>() : nullptr;
        if (Engine::Transform* hand = animator ? animator->GetBoneTransform(Engine::HumanBone::RightHand) : nullptr)
        {
            m_Bat.SetHand(&hand->Owner());
        }
    }
    m_Bat.Show(*m_BatTemplate);
    // Placed at once instead of waiting for the next UpdateAbility, so the bat does not first
    // appear where the last swing left it.
    PlaceBat();
}

void BatCharacter::UpdateAbility()
{
    PlaceBat();
}

void BatCharacter::PlaceBat()
{
    if (const Engine::Transform* character = CharacterTransform())
    {
        m_Bat.Place(*character);
    }
}

void BatCharacter::OnAnimatorPushStart()
{
    m_Swing.OnPushPoint(IsActive(),
                        [this]
                        {
                            // The hits are made first because the sound depends on their count: a
                            // swing that meets nobody is silent.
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
                                     // A character without the framework component, or one that
                                     // CanPushCharacter refuses, is neither hit nor counted.
                                     const auto* framework =
                                         victim.GetComponent<Framework::Character::FrameworkCharacter>();
                                     if (!framework || !PushCharacter::CanPushCharacter(*framework))
                                     {
                                         return;
                                     }
                                     glm::vec3 direction = victim.GetTransform().Position() - centre;
                                     const float length = glm::length(direction);
                                     // A victim standing on the swinger's very position has no
                                     // direction; zero avoids a division by zero and leaves the
                                     // upward part of the throw.
                                     direction = length > 1e-5f ? direction / length : glm::vec3(0.0f);
                                     CharacterHitSearch::Hit(victim, swinger, m_Force, direction);
                                     ++hits;
                                 });
    return hits;
}

void BatCharacter::OnAnimatorPushComplete()
{
    // Only notes the end of the swing; the ability itself is stopped from UpdateEachFrame once
    // m_Swing reports it over.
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
    // Hidden and not destroyed, so the next swing can show the bat made at spawn.
    m_Bat.Hide();
}

void BatCharacter::SetAudioSource(Engine::AudioSource* source)
{
    m_AudioSource = source;
}
