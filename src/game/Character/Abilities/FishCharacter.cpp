/*
 * Hooks the character nearest to the fisher's aim and draws it in over the time of the fishing
 * power-up. An activation has two phases: the cast, marked by m_AwaitingHook, which ends with the
 * animation's complete event, and the draw, marked by m_IsPulling, in which each update moves the
 * target's skin along a straight line. Stopping in either phase goes through OnAbilityStopped,
 * which hides the rod and lets the target go. The target, its shield and m_ActiveTime are shared
 * by both phases, so they are set at the start and cleared or restarted between steps.
 */
#include "game/Character/Abilities/FishCharacter.h"

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/Abilities/Ragdoll.h"
#include "controller/Character/AnimatorMonitor.h"
#include "controller/Character/BaseCharacter.h"
#include "controller/Character/CharacterLocomotion.h"
#include "controller/Character/CharacterLocomotionHandler.h"
#include "controller/Character/PlayerCharacter.h"
#include "controller/Character/Skins/CharacterSkin.h"
#include "controller/Character/Skins/CharacterSkinHandler.h"
#include "controller/Events/CharacterEvents.h"
#include "controller/Events/Events.h"
#include "controller/Traits/CharacterHealth.h"
#include "engine/animation/Animator.h"
#include "engine/animation/HumanBone.h"
#include "engine/math/Math.h"
#include "engine/physics/RigidBody.h"
#include "controller/Audio/AudioClipSet.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "framework/Character/FrameworkCharacter.h"
#include "game/Character/Abilities/AimTargetSearch.h"
#include "game/Character/Abilities/CharacterSound.h"
#include "game/Character/Abilities/PushableCharacter.h"
#include "game/Character/FishingRod/FishingRod.h"
#include "game/PowerUps/Fishing.h"
#include "game/PowerUps/Invisibility.h"
#include "game/PowerUps/Shield.h"
#include "kitbase/Events/EventHandler.h"

#include <cmath>

namespace
{
using Framework::Character::FrameworkCharacter;

// Shielded, invisible and already pushed characters are refused first. Of the rest, one that is
// not a ragdoll is accepted, and a ragdoll only under the condition at the end.
bool IsFishTarget(const BaseCharacter&, FrameworkCharacter& candidate)
{
    if (candidate.IsPowerUpActive<Game::PowerUps::Shield>() ||
        candidate.IsPowerUpActive<Game::PowerUps::Invisibility>())
    {
        return false;
    }
    const BaseCharacter* character = candidate.BaseCharacter();
    const CharacterAbilities* abilities = character ? character->CharacterAbilities() : nullptr;
    if (!abilities || abilities->IsAbilityActive<PushableCharacter>())
    {
        return false;
    }
    if (!abilities->IsAbilityActive<Ragdoll>())
    {
        return true;
    }
    // A limp body is only fair game when it is a dead bot: the hook brings it back.
    const CharacterHealth* health = character->Health();
    // A ragdoll without a health component cannot be shown to be dead, so it is refused as well.
    return health && !health->IsAlive() && !dynamic_cast<const PlayerCharacter*>(character);
}
} // namespace

void FishCharacter::Initialize(CharacterLocomotion& locomotion, int32_t index)
{
    Ability::Initialize(locomotion, index);
    if (auto* framework = locomotion.GetComponent<FrameworkCharacter>())
    {
        // May be null here; OnAbilityStarted looks it up again in that case.
        m_FishingPowerup = framework->GetPowerUp<Game::PowerUps::Fishing>();
    }
}

bool FishCharacter::CanStartAbility()
{
    const CharacterAbilities* abilities = Abilities();
    return Ability::CanStartAbility() && abilities && !PushableCharacter::IsDown(*abilities);
}

bool FishCharacter::TryGetClosestEnemy(FrameworkCharacter*& character)
{
    const BaseCharacter* fisher = Character();
    character = fisher ? AimTargetSearch::Find(*fisher, &IsFishTarget) : nullptr;
    // The target's shield is kept next to the target so that UpdateAbility can test it every frame
    // without another lookup; it is reset to null when nobody is found.
    m_FishingCharacterShield = character ? character->GetPowerUp<Game::PowerUps::Shield>() : nullptr;
    return character != nullptr;
}

void FishCharacter::OnAbilityStarted()
{
    FrameworkCharacter* target = nullptr;
    m_IsPulling = false;
    if (!TryGetClosestEnemy(target))
    {
        // With no target the ability still becomes active for a moment, without rod or sound, and
        // ends itself on a later frame.
        m_FishingCharacter = nullptr;
        StopLater();
        return;
    }
    m_FishingCharacter = target;
    // Reads m_FishingCharacter, so it has to follow the assignment above.
    RotateToTarget();
    m_ActiveTime = 0.0f;
    if (!m_FishingPowerup)
    {
        // The power-ups may have been configured after the ability list was built.
        Engine::SceneObject* object = CharacterObject();
        auto* framework = object ? object->GetComponent<FrameworkCharacter>() : nullptr;
        m_FishingPowerup = framework ? framework->GetPowerUp<Game::PowerUps::Fishing>() : nullptr;
    }
    // Holds the whole length of the power-up for now; Fish subtracts the time spent on the cast.
    // Without a power-up it is 0, and the draw then jumps straight to its end.
    m_TransitionDuration = m_FishingPowerup ? static_cast<float>(m_FishingPowerup->Duration()) : 0.0f;
    CreateRod();
    // From here the next complete event of the cast animation counts as the hook landing.
    m_AwaitingHook = true;
    CharacterSound::Play(CharacterObject(), m_CastClipSet);
}

void FishCharacter::RotateToTarget()
{
    const BaseCharacter* fisher = Character();
    const FrameworkCharacter* target = m_FishingCharacter.Get();
    if (!fisher || !target)
    {
        return;
    }
    const glm::vec3 to = target->GetTransform().Position() - fisher->GetTransform().Position();
    const glm::vec3 flat = Engine::Math::Normalize(glm::vec3(to.x, 0.0f, to.z));
    // The x component comes first, so yaw 0 looks along +z: a target towards +x gives 90 degrees
    // and one towards -x gives -90. When the flat direction is zero, as with a target straight
    // above, the yaw is 0.
    const float yaw = flat == glm::vec3(0.0f) ? 0.0f : std::atan2(flat.x, flat.z) * Engine::Math::Rad2Deg;
    // The handler is preferred; the locomotion is turned directly only for a character that has
    // none.
    if (CharacterLocomotionHandler* handler = fisher->CharacterLocomotionHandler())
    {
        handler->Rotate(yaw);
    }
    else if (CharacterLocomotion* locomotion = Locomotion())
    {
        locomotion->Rotate(yaw);
    }
}

void FishCharacter::OnAnimatorCastComplete()
{
    // The listener outlives each activation, so the event can also arrive when this ability is
    // idle or has already hooked. Clearing the flag below makes a second event in the same
    // activation do nothing.
    if (!IsActive() || !m_AwaitingHook)
    {
        return;
    }
    m_AwaitingHook = false;
    Fish(m_FishingCharacter.Get());
}

void FishCharacter::Fish(FrameworkCharacter* character)
{
    BaseCharacter* target = character ? character->BaseCharacter() : nullptr;
    BaseCharacter* fisher = Character();
    if (!target || !fisher)
    {
        return;
    }
    CharacterHealth* health = target->Health();
    // A dead bot is brought back before it is pushed and drawn, so the rest of the method deals
    // with a living target.
    if (health && !health->IsAlive())
    {
        health->Revive();
    }
    const Engine::Transform& self = fisher->GetTransform();
    m_StartPosition = target->GetTransform().Position();
    // The draw ends one unit ahead of the fisher and two units up: for a fisher at the origin
    // facing +z that is (0, 2, 1).
    m_EndPosition = self.Position() + self.Forward() + 2.0f * Engine::Math::Up;
    // The draw takes what is left of the power-up once the cast is over.
    m_TransitionDuration -= m_ActiveTime;
    // Time restarts for the draw. With a duration of 3 seconds and a cast of 1.2, the draw has 1.8
    // seconds and is halfway after 0.9. A cast as long as the power-up leaves nothing, and the
    // draw completes on its first update.
    m_ActiveTime = 0.0f;
    CharacterAbilities* abilities = target->CharacterAbilities();
    // A target without PushableCharacter is not drawn: m_IsPulling stays false and only the line
    // is tied to it.
    if (abilities && abilities->GetAbility<PushableCharacter>())
    {
        m_FishingCharacter = character;
        m_IsPulling = true;
        // A push with no force: it makes the target limp without throwing it, since the movement
        // comes from UpdateAbility.
        Kitbase::EventHandler::Execute(target->Owner(), CharacterEvents::OnCharacterPush, fisher,
                                       glm::vec3(0.0f), false);
        SetGravityActive(*target, false);
        CharacterSound::Play(CharacterObject(), m_HookClipSet);
        StartReel();
    }
    if (FishingRod* rod = m_RodLine.Get())
    {
        Engine::SceneObject* head = BoneOf(*target, Engine::HumanBone::Head);
        // The line runs to the head bone, or to the character's own position if the skin gives no
        // such bone.
        rod->SetTarget(head ? &head->GetTransform() : &target->GetTransform());
    }
}

void FishCharacter::UpdateAbility()
{
    // The rod follows the fisher in both phases, so it is placed before any of the early returns.
    PlaceRod();
    m_ActiveTime += Engine::Time::DeltaTime();
    FrameworkCharacter* target = m_FishingCharacter.Get();
    // A shield raised after the target was chosen breaks the line, during the cast as well as the
    // draw. OnAbilityStopped then clears the target, so nothing below may run.
    if (target && m_FishingCharacterShield && m_FishingCharacterShield->IsActive())
    {
        StopAbility();
        return;
    }
    // During the cast only the rod and the clock move on; the target is left where it is until the
    // hook lands.
    if (!m_IsPulling || !target)
    {
        return;
    }
    // Clamped to 1, so a target that has arrived hangs at the end point until the ability stops.
    // The test on the duration also avoids dividing by zero or by a negative remainder.
    const float t =
        m_TransitionDuration > 0.0f ? Engine::Math::Clamp01(m_ActiveTime / m_TransitionDuration) : 1.0f;
    const BaseCharacter* character = target->BaseCharacter();
    auto* skins = character ? character->GetComponent<CharacterSkinHandler>() : nullptr;
    if (CharacterSkin* skin = skins ? skins->CurrentSkin() : nullptr)
    {
        // The skin's object is what moves, not the character's own transform. The position is
        // worked out from the fixed start point each time, so frame errors do not add up: at t
        // 0.25 it is a quarter of the way.
        skin->Owner().GetTransform().SetPosition(m_StartPosition + (m_EndPosition - m_StartPosition) * t);
    }
    HoldBody(*character);
}

void FishCharacter::OnAbilityStopped()
{
    // Cancels a pending StopLater; left set, it would stop the next activation at once.
    m_StopAfterFrame = -1;
    if (FishingRod* rod = m_RodLine.Get())
    {
        // The line is untied before the rod is hidden, so the kept rod does not hold on to the old
        // target.
        rod->SetTarget(nullptr);
    }
    m_Rod.Hide();
    // Relies on m_IsPulling and m_FishingCharacter still being set, and clears both itself.
    ReleaseTarget();
    m_AwaitingHook = false;
}

// The cast's end is heard for the ability's whole life and acted on only while waiting for it:
// subscribing at every start would allocate at every cast.
void FishCharacter::OnCreated()
{
    SetCastListener(true);
}

// The rod and the reel's source are made at spawn, so that fishing in a match builds nothing.
void FishCharacter::OnStart()
{
    if (m_RodTemplate)
    {
        m_Rod.Prepare(*m_RodTemplate);
    }
    if (m_ReelClipSet)
    {
        CreateReelSource();
    }
}

void FishCharacter::CreateReelSource()
{
    Engine::SceneObject* character = CharacterObject();
    // Called at spawn and again by StartReel; whichever comes first makes the source and later
    // calls change nothing.
    if (m_ReelSource || !character)
    {
        return;
    }
    Engine::SceneObject& reel = Engine::SceneObject::Create("Reel", character->GetTransform());
    Engine::AudioSource& source = reel.AddComponent<Engine::AudioSource>();
    // Heard as far as the character's other sounds.
    source.SetSpatial(true);
    source.SetRollOff(Engine::AudioRollOff::Linear);
    if (const auto* own = character->GetComponent<Engine::AudioSource>())
    {
        source.SetMaxDistance(own->MaxDistance());
    }
    source.SetLoop(true);
    m_ReelSource = &source;
}

void FishCharacter::OnDeinitialize()
{
    SetCastListener(false);
    // The rod stands on its own in the map; it goes with its fisher.
    m_Rod.Destroy();
}

void FishCharacter::StartReel()
{
    Engine::SceneObject* character = CharacterObject();
    auto clip = m_ReelClipSet ? m_ReelClipSet->GetRandomClip() : nullptr;
    // Without a clip the draw goes on silently, and no source is made for it.
    if (!character || !clip)
    {
        return;
    }
    CreateReelSource();
    m_ReelSource->SetClip(std::move(clip));
    m_ReelSource->Play();
}

void FishCharacter::ReleaseTarget()
{
    FrameworkCharacter* target = m_FishingCharacter.Get();
    const BaseCharacter* character = target ? target->BaseCharacter() : nullptr;
    CharacterAbilities* abilities = character ? character->CharacterAbilities() : nullptr;
    // Only a hooked target was knocked limp; one let go during the cast was never touched.
    if (abilities && m_IsPulling)
    {
        if (PushableCharacter* pushable = abilities->GetAbility<PushableCharacter>())
        {
            // The target starts getting up, and the gravity that Fish switched off is given back;
            // without that its ragdoll would stay weightless.
            pushable->StartRevive();
        }
        SetGravityActive(*character, true);
        CharacterSound::Play(CharacterObject(), m_ReleaseClipSet);
    }
    // Stopped whether or not a target was hooked, because the reel loops and would not end by
    // itself.
    if (Engine::AudioSource* reel = m_ReelSource.Get())
    {
        reel->Stop();
    }
    m_IsPulling = false;
    // Cleared last, after everything above has used the target.
    m_FishingCharacter = nullptr;
    m_FishingCharacterShield = nullptr;
}

void FishCharacter::SetCastListener(bool add)
{
    Engine::SceneObject* object = CharacterObject();
    if (!object)
    {
        return;
    }
    // Built the same way for both branches, so the removal names the handler that was added.
    const auto complete =
        Kitbase::Action<>::Bind(this, &FishCharacter::OnAnimatorCastComplete, "OnAnimatorCastComplete");
    if (add)
    {
        Kitbase::EventHandler::Subscribe(*object, Events::OnAnimatorCastComplete, complete);
    }
    else
    {
        Kitbase::EventHandler::Unsubscribe(*object, Events::OnAnimatorCastComplete, complete);
    }
}

void FishCharacter::CreateRod()
{
    if (!m_RodTemplate)
    {
        return;
    }
    // The left hand is looked up only while none is set, so later casts skip the bone search.
    if (!m_Rod.Hand() && Character())
    {
        m_Rod.SetHand(BoneOf(*Character(), Engine::HumanBone::LeftHand));
    }
    // The line component is taken from the shown rod on every cast, and is null if the template
    // has none; the code that uses it checks for that.
    m_RodLine = m_Rod.Show(*m_RodTemplate).GetComponent<FishingRod>();
    PlaceRod();
}

void FishCharacter::PlaceRod()
{
    if (const Engine::Transform* fisher = CharacterTransform())
    {
        m_Rod.Place(*fisher);
    }
}

void FishCharacter::StopLater()
{
    // Stopping inside the start would leave the list mid-start; the next frame is soon enough.
    m_StopAfterFrame = Engine::Time::FrameCount();
}

void FishCharacter::UpdateEachFrame()
{
    // -1 means no stop is pending. The comparison is strict: a stop asked for on frame 120 is
    // carried out on frame 121 at the earliest.
    if (m_StopAfterFrame >= 0 && Engine::Time::FrameCount() > m_StopAfterFrame)
    {
        StopAbility();
    }
}

FishingRod* FishCharacter::Rod() const
{
    // m_RodLine is not cleared when the ability stops, so the shown test is what keeps a hidden
    // rod from being returned.
    return m_Rod.Shown() ? m_RodLine.Get() : nullptr;
}

// The limp bones keep whatever speed the hit or the run gave them; on the line they go only where
// the draw takes the skin, or they would drift off it step by step.
void FishCharacter::HoldBody(const BaseCharacter& character)
{
    const CharacterAbilities* abilities = character.CharacterAbilities();
    const Ragdoll* ragdoll = abilities ? abilities->GetAbility<Ragdoll>() : nullptr;
    // The bodies are held only while the ragdoll is active; otherwise they are left alone.
    if (!ragdoll || !ragdoll->IsActive())
    {
        return;
    }
    for (const Engine::Ref<Engine::RigidBody>& bone : ragdoll->Rigidbodies())
    {
        if (Engine::RigidBody* body = bone.Get())
        {
            // Both speeds are zeroed on every update of the draw, as a single reset would not hold
            // against later physics steps.
            body->SetVelocity(glm::vec3(0.0f));
            body->SetAngularVelocity(glm::vec3(0.0f));
        }
    }
}

void FishCharacter::SetGravityActive(const BaseCharacter& character, bool active)
{
    const CharacterAbilities* abilities = character.CharacterAbilities();
    // A character without a ragdoll is passed over quietly, so the calls that switch gravity off
    // and on need no check of their own.
    if (Ragdoll* ragdoll = abilities ? abilities->GetAbility<Ragdoll>() : nullptr)
    {
        ragdoll->SetGravityActive(active);
    }
}

// Goes through the animator monitor to reach the animator in use. Any missing link gives nullptr,
// which callers must expect: Fish, for one, falls back to the character's transform.
Engine::SceneObject* FishCharacter::BoneOf(const BaseCharacter& character, Engine::HumanBone bone)
{
    const AnimatorMonitor* monitor = character.AnimatorMonitor();
    Engine::Animator* animator = monitor ? monitor->Animator() : nullptr;
    Engine::Transform* transform = animator ? animator->GetBoneTransform(bone) : nullptr;
    return transform ? &transform->Owner() : nullptr;
}
