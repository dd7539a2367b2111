/*
 * Runs a push from the ability's start to its cooldown, with PushSwing keeping the timing. The
 * start only arms the swing; the animator's push event then searches for a victim and hits it, and
 * the complete event marks the swing as finished. UpdateEachFrame polls for that mark or the time
 * limit and stops the ability, and the stop starts the cooldown. The same chain of target tests
 * serves the hit and the public CanPush query.
 */
#include "game/Character/Abilities/PushCharacter.h"

#include "controller/Audio/AudioManager.h"
#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/BaseCharacter.h"
#include "controller/Character/PlayerCharacter.h"
#include "controller/Traits/CharacterHealth.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/Character/FrameworkCharacter.h"
#include "game/Character/Abilities/PushableCharacter.h"
#include "game/PowerUps/Invisibility.h"
#include "game/PowerUps/Shield.h"

#include <glm/geometric.hpp>

namespace
{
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

// A character without health counts as alive, and one without an ability list counts as standing.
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
    // The class-wide test needs the FrameworkCharacter component, so a character lacking it can't
    // be a target.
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
    // A target on the pusher's own spot gets a zero direction instead of a division by zero; its
    // dot product is 0, so it is not in front.
    direction = length > 1e-5f ? direction / length : glm::vec3(0.0f);
    // With a level forward, a target 1 ahead and 1 aside gives about 0.71 and passes; 1 ahead and
    // 2 aside gives about 0.45 and fails.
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
    float nearest = 0.0f;
    // The search is centred on the offset point, but the nearest is measured from the pusher's own
    // position.
    m_HitSearch.ForEachCharacter(
        transform->Position() + CastOffset(), CastDistance(), DetectLayers(), Character(),
        [&](BaseCharacter& candidate)
        {
            if (!CanPushCharacter(&candidate))
            {
                return;
            }
            glm::vec3 offset = candidate.GetTransform().Position() - transform->Position();
            // Squared and without height, which is enough for comparing: offsets of 3 and 4 give
            // 25, and lose to a candidate at 16.
            const float distance = offset.x * offset.x + offset.z * offset.z;
            // The first candidate is taken whatever nearest holds; on a tie the earlier one stays.
            if (!enemy || distance < nearest)
            {
                enemy = &candidate;
                nearest = distance;
            }
        });
    return enemy != nullptr;
}

// A character without the PushableCharacter ability gets neither the hit nor the sound.
void PushCharacter::Push(BaseCharacter& character)
{
    const CharacterAbilities* abilities = character.CharacterAbilities();
    const Engine::Transform* transform = CharacterTransform();
    if (!abilities || !abilities->GetAbility<PushableCharacter>() || !transform)
    {
        return;
    }
    CharacterHitSearch::Hit(character, Character(), m_WorkingForce, transform->Forward());
    if (Engine::AudioSource* source = m_AudioSource.Get(); source && m_PushClipSet && !m_PushClipSet->Clips().empty())
    {
        AudioManager::Instance()->PlayAudioClipSet(*source, m_PushClipSet.get());
    }
}

bool PushCharacter::CanStartAbility()
{
    // The pause counts from the end of the last push, not its start: after a stop at 10.0 a new
    // push is refused until 10.26.
    if (Engine::Time::Now() < m_LastTimeUse + TransitionTime)
    {
        return false;
    }
    return DetectObjectBase::CanStartAbility();
}

bool PushCharacter::ShouldBlockAbilityStart(Ability* startingAbility)
{
    return PushSwing::BlocksStart(startingAbility);
}

bool PushCharacter::ShouldStopActiveAbility(Ability* activeAbility)
{
    return PushSwing::IsStoppedBy(activeAbility);
}

void PushCharacter::OnCreated()
{
    // A source set beforehand is kept; otherwise the character's own is used.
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

// Adding and removing both build the actions anew from the same object and methods, so none has to
// be stored in between.
void PushCharacter::SetListeners(bool add)
{
    m_Swing.Listen(CharacterObject(), add,
                   Handler(this, &PushCharacter::OnAnimatorPushStart, "OnAnimatorPushStart"),
                   Handler(this, &PushCharacter::OnAnimatorPushComplete, "OnAnimatorPushComplete"));
}

void PushCharacter::OnAbilityStarted()
{
    m_Swing.Begin();
}

void PushCharacter::OnAnimatorPushStart()
{
    m_Swing.OnPushPoint(IsActive(),
                        [this]
                        {
                            // The victim is looked up at the push point rather than at the start,
                            // so whoever has left the reach by then is missed.
                            BaseCharacter* victim = nullptr;
                            if (TryGetClosestEnemy(victim))
                            {
                                Push(*victim);
                            }
                        });
}

void PushCharacter::OnAnimatorPushComplete()
{
    m_Swing.OnEndPoint(IsActive());
}

void PushCharacter::UpdateEachFrame()
{
    // The animator handlers don't stop the ability themselves; it is this check that ends it, even
    // when the end point never arrives.
    if (m_Swing.IsOver())
    {
        StopAbility();
    }
}

void PushCharacter::OnAbilityStopped()
{
    DetectObjectBase::OnAbilityStopped();
    m_LastTimeUse = Engine::Time::Now();
    // Clears the waiting flags, so a late animator event from this swing can't land a hit.
    m_Swing.End();
}

void PushCharacter::SetAudioSource(Engine::AudioSource* source)
{
    m_AudioSource = source;
}
