/*
 * Plays a character's step, landing, jump and ledge sounds through one audio source, picking a
 * random clip from sets loaded at creation. Steps come from the foot bones: on physics steps their
 * heights are compared with the last ones, and a foot that has sunk long enough sounds, in turn
 * with the other. The remaining sounds follow ability events on the character's bus. A skin event
 * makes the feet be looked up again, since the bones belong to the skin.
 */
#include "controller/Character/CharacterFootEffects.h"

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/Abilities/Fall.h"
#include "controller/Character/Abilities/Hang.h"
#include "engine/physics/CapsuleCollider.h"
#include "controller/Character/Abilities/HeightChange.h"
#include "controller/Character/Abilities/Jump.h"
#include "controller/Character/Abilities/SpeedChange.h"
#include "controller/Character/BaseCharacter.h"
#include "controller/Character/CharacterLocomotion.h"
#include "controller/Character/GroundSurface.h"
#include "engine/physics/Physics.h"
#include "kitbase/Utils/LayerManager.h"
#include "controller/Events/CharacterEvents.h"
#include "controller/Traits/CharacterHealth.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/SceneObject.h"
#include "kitbase/Events/EventHandler.h"

#include <glm/geometric.hpp>

namespace
{
// A bone the skeleton lacks gives null, which FindFeet takes as a missing foot.
Engine::SceneObject* BoneObject(Engine::Animator& animator, Engine::HumanBone bone)
{
    Engine::Transform* transform = animator.GetBoneTransform(bone);
    return transform ? &transform->Owner() : nullptr;
}
} // namespace

Engine::AudioSource* CharacterFootEffects::AudioSource() const
{
    return m_AudioSource.Get();
}

void CharacterFootEffects::SetAudioSource(Engine::AudioSource* source)
{
    m_AudioSource = source;
}

void CharacterFootEffects::OnCreate()
{
    m_CharacterLocomotion = GetComponent<CharacterLocomotion>();
    m_CharacterAbilities = GetComponent<CharacterAbilities>();
    m_Character = GetComponent<BaseCharacter>();
    m_StepClipSet = LoadClips(m_StepClipNames);
    m_LandClipSet = LoadClips(m_LandClipNames);
    m_JumpClipSet = LoadClips(m_JumpClipNames);
    // Cleared first because the loop appends; a second run would otherwise double the entries.
    m_SurfaceStepClipSets.clear();
    for (const auto& [surface, names] : m_SurfaceStepClipNames)
    {
        // A surface keeps its entry even if none of its clips load; StepClipsHere passes over such
        // an empty set.
        m_SurfaceStepClipSets.emplace_back(surface, LoadClips(names));
    }
    m_LedgeGrabClipSet = LoadClips(m_LedgeGrabClipNames);
    m_ClimbClipSet = LoadClips(m_ClimbClipNames);
    // Comes last, so a sound event can't arrive before the clip sets are filled.
    SetListeners(true);
}

// The skin holder announces every skin; a character built with its skeleton in place has feet before
// the first announcement, so they are looked for once at the start as well.
void CharacterFootEffects::OnStart()
{
    // Skipped when a skin event has already found the feet.
    if (!m_FeetFound)
    {
        FindFeet();
    }
}

void CharacterFootEffects::OnDestroy()
{
    SetListeners(false);
}

// Both directions bind the same methods under the same names, so removal can match what was added.
void CharacterFootEffects::SetListeners(bool add)
{
    auto skin = Kitbase::Action<CharacterSkin*>::Bind(this, &CharacterFootEffects::OnCharacterSkinChanged,
                                                      "OnCharacterSkinChanged");
    auto active = Kitbase::Action<Ability*, bool>::Bind(this, &CharacterFootEffects::OnCharacterAbilityActive,
                                                        "OnCharacterAbilityActive");
    if (add)
    {
        Kitbase::EventHandler::Subscribe(Owner(), CharacterEvents::OnCharacterSkinChanged, skin);
        Kitbase::EventHandler::Subscribe(Owner(), CharacterEvents::OnCharacterAbilityActive, active);
    }
    else
    {
        Kitbase::EventHandler::Unsubscribe(Owner(), CharacterEvents::OnCharacterSkinChanged, skin);
        Kitbase::EventHandler::Unsubscribe(Owner(), CharacterEvents::OnCharacterAbilityActive, active);
    }
}

CharacterFootEffects::ClipSet CharacterFootEffects::LoadClips(const std::vector<std::string>& names) const
{
    ClipSet clips;
    Engine::ClipLibrary& library = Engine::AudioSystem::Get().Clips();
    for (const std::string& name : names)
    {
        // A name the library has no clip for is dropped, so the set may be shorter than the list
        // of names, or empty, which FootStep treats as silence.
        if (auto clip = library.Get(name))
        {
            clips.push_back(std::move(clip));
        }
    }
    return clips;
}

void CharacterFootEffects::OnCharacterSkinChanged(CharacterSkin*)
{
    FindFeet();
}

// Looks up both feet under the character. They count only as a pair: steps have to alternate, so a
// single foot is dropped and treated like none.
void CharacterFootEffects::FindFeet()
{
    // Forgets the old skin's bones first, so a failed search can't leave them in use.
    m_Feet = {};
    m_FeetFound = false;
    Engine::Animator* animator = Owner().GetComponentInChildren<Engine::Animator>();
    if (animator && animator->IsHuman())
    {
        m_Feet[0] = BoneObject(*animator, Engine::HumanBone::LeftFoot);
        m_Feet[1] = BoneObject(*animator, Engine::HumanBone::RightFoot);
    }
    if (!m_Feet[0] || !m_Feet[1])
    {
        m_Feet = {};
        // Without feet there is nothing to measure, so the component is switched off. Its bus
        // listeners are registered separately, in SetListeners.
        SetEnabled(false);
        return;
    }
    m_FeetFound = true;
    // The two-entry size marks that the tracking was set up before; a later skin keeps the heights
    // and counts it has.
    if (m_LastVerticalOffset.size() == 2)
    {
        return;
    }
    m_LastVerticalOffset.assign(2, 0.0f);
    m_DownCount.assign(2, 0);
    for (size_t i = 0; i < 2; ++i)
    {
        // Starts from the feet's present heights; starting from zero, the first comparison would
        // measure against a height the feet never had.
        m_LastVerticalOffset[i] = FootHeight(i);
    }
    SetEnabled(true);
}

// Height in the character's own space, so going up a slope or riding a lift doesn't look like a
// foot moving. A bone that is gone reads as 0.
float CharacterFootEffects::FootHeight(size_t foot) const
{
    const Engine::SceneObject* bone = m_Feet[foot].Get();
    return bone ? GetTransform().InverseTransformPoint(bone->GetTransform().Position()).y : 0.0f;
}

// Steps need both feet, ground contact, movement input and a living character.
bool CharacterFootEffects::CanStep() const
{
    const CharacterLocomotion* locomotion = m_CharacterLocomotion.Get();
    if (!m_FeetFound || !locomotion || !locomotion->IsGrounded())
    {
        return false;
    }
    const glm::vec2 input = locomotion->InputVector();
    // A squared length, which avoids the root: 0.001 corresponds to an input of about 0.03, below
    // which the character counts as standing.
    if (glm::dot(input, input) < 0.001f)
    {
        return false;
    }
    const BaseCharacter* character = m_Character.Get();
    const CharacterHealth* health = character ? character->Health() : nullptr;
    // A character without a health component counts as alive.
    return !health || health->IsAlive();
}

void CharacterFootEffects::OnPhysicsStep()
{
    // Leaving here keeps the heights and counts as they were, so tracking resumes from them when
    // the character moves again.
    if (!CanStep())
    {
        return;
    }
    for (size_t i = 0; i < m_Feet.size(); ++i)
    {
        const float height = FootHeight(i);
        // Only a sinking foot is counted. Rising or resting doesn't clear the count, so the
        // sinking steps need not be consecutive.
        if (height < m_LastVerticalOffset[i])
        {
            // The count has to exceed the limit: with a limit of 4, five sinking steps bring it to
            // 5 and the sixth sounds. The foot must also differ from the last one that sounded;
            // before the first sound that reference is empty, so either foot may begin.
            if (m_DownCount[i] > m_MoveDirectionFrameCount && m_LastFootDown.Get() != m_Feet[i].Get())
            {
                FootStep(StepClipsHere());
                m_LastFootDown = m_Feet[i];
                // Both counts restart, so the other foot has to sink for the full number of steps
                // after this sound before it is heard.
                std::fill(m_DownCount.begin(), m_DownCount.end(), 0);
            }
            else
            {
                ++m_DownCount[i];
            }
        }
        m_LastVerticalOffset[i] = height;
    }
}

// Chooses the clips for the ground under the character, with the default set as the answer
// whenever something is missing. The result refers to a member and is not a copy, so it holds only
// while the sets stay unchanged.
const CharacterFootEffects::ClipSet& CharacterFootEffects::StepClipsHere() const
{
    // Without surface sets the ray would change nothing, so it is saved.
    if (m_SurfaceStepClipSets.empty())
    {
        return m_StepClipSet;
    }
    // The ground just below the feet, past the character's own colliders.
    constexpr float Above = 0.3f;
    // The ray starts 0.3 above the character's position and is 0.9 long, so it ends 0.6 below.
    // Starting above keeps ground level with the position, or slightly over it, from being missed.
    constexpr float Below = 0.6f;
    // Takes the character layer's bit out of the default mask, which leaves out other characters
    // on that layer too.
    constexpr uint32_t Ground =
        Engine::Physics::DefaultRaycastLayers & ~(1u << Kitbase::LayerManager::CharacterLayer);
    Engine::RaycastHit hit;
    const glm::vec3 feet = GetTransform().Position();
    if (!Engine::Physics::Raycast(feet + glm::vec3(0.0f, Above, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), Above + Below, hit,
                                  Ground, Engine::QueryTriggers::Ignore))
    {
        return m_StepClipSet;
    }
    const Engine::SceneObject* ground = hit.Object();
    const GroundSurface* surface = ground ? ground->GetComponent<GroundSurface>() : nullptr;
    if (!surface)
    {
        return m_StepClipSet;
    }
    for (const auto& [name, clips] : m_SurfaceStepClipSets)
    {
        // Names must match exactly. An empty set is passed over, so a surface whose clips failed
        // to load gets the default steps instead of silence.
        if (name == surface->Name() && !clips.empty())
        {
            return clips;
        }
    }
    return m_StepClipSet;
}

// Crouching is tested last and overrides running, so a character doing both is heard at the crouch
// distance.
float CharacterFootEffects::SpreadDistance() const
{
    float spread = m_WalkSpreadDistance;
    const CharacterAbilities* abilities = m_CharacterAbilities.Get();
    if (abilities && abilities->IsAbilityActive<SpeedChange>())
    {
        spread = m_RunSpreadDistance;
    }
    if (abilities && abilities->IsAbilityActive<HeightChange>())
    {
        spread = m_CrouchSpreadDistance;
    }
    return spread;
}

void CharacterFootEffects::FootStep(const ClipSet& clipSet)
{
    Engine::AudioSource* source = m_AudioSource.Get();
    // The empty check also protects the pick below, which would have no valid index.
    if (!source || clipSet.empty())
    {
        return;
    }
    // Set again for each sound, because the abilities that decide the distance may have changed
    // since the last one.
    source->SetMaxDistance(SpreadDistance());
    // Used directly as an index, so the upper bound has to be exclusive: with three clips the pick
    // is 0, 1 or 2.
    const int pick = Engine::AudioSystem::Get().Variation().Range(0, static_cast<int>(clipSet.size()));
    source->PlayOneShot(clipSet[static_cast<size_t>(pick)]);
}

void CharacterFootEffects::OnCharacterAbilityActive(Ability* ability, bool active)
{
    // Landing is the end of a fall and a jump sounds at its start; the start of a fall and the end
    // of a jump are silent.
    if (!active && dynamic_cast<Fall*>(ability))
    {
        FootStep(m_LandClipSet);
    }
    else if (active && dynamic_cast<Jump*>(ability))
    {
        FootStep(m_JumpClipSet);
    }
    else if (dynamic_cast<Hang*>(ability))
    {
        // Hanging sounds both ways: the grab when it begins and the climb when it ends, whatever
        // ended it.
        FootStep(active ? m_LedgeGrabClipSet : m_ClimbClipSet);
    }
}
