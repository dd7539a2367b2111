/*
 * Hands the character's skin over from animation to physics and back. The bones' bodies, colliders
 * and rest poses are gathered each time the skin changes. A start, by death or by request,
 * detaches the skin and then, at once or after a delay, frees the bones and pushes them as one
 * heap; updates cap their speed while they are loose. A stop puts the skin back under its holder,
 * restores the rest pose and returns control to the animator. Both directions go through
 * EnableRagdoll, which sets the bones and the character's own body and colliders to opposite
 * states.
 */
#include "controller/Character/Abilities/Ragdoll.h"

#include "controller/Camera/CameraController.h"
#include "controller/Camera/FirstPerson.h"
#include "controller/Camera/Ragdoll.h"
#include "controller/Camera/ThirdPerson.h"
#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/AnimatorMonitor.h"
#include "controller/Character/BaseCharacter.h"
#include "controller/Character/CharacterLocomotion.h"
#include "controller/Character/Skins/CharacterSkin.h"
#include "controller/Character/Skins/CharacterSkinHandler.h"
#include "controller/Events/CharacterEvents.h"
#include "controller/Networking/INetworkCharacter.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"
#include "kitbase/Events/EventHandler.h"
#include "kitbase/Scheduling/Scheduler.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/mat3x3.hpp>

namespace
{
using DeathAction = Kitbase::Action<glm::vec3, glm::vec3, Engine::SceneObject*>;

// A character without a network side counts as the local one, so only remote characters are left
// out. Since the instance is tested here, callers use Instance() without a null test.
bool CameraFollows(const BaseCharacter* character, bool setCameraType)
{
    const INetworkCharacter* network = character ? character->NetworkCharacter() : nullptr;
    return setCameraType && (!network || network->IsOwner()) && Controller::Camera::CameraController::HasInstance();
}

// Shortens a vector without turning it: length 20 with a limit of 10 is scaled by 0.5. A zero
// vector comes back unchanged, so there is no division by zero.
glm::vec3 Limited(const glm::vec3& v, float max)
{
    const float length = glm::length(v);
    return length > max ? v * (max / length) : v;
}
} // namespace

// Only stores the push for the next time the ragdoll is switched on; bones already loose are not
// affected.
void Ragdoll::SetParameters(const glm::vec3& force, const glm::vec3& position)
{
    m_Force = force;
    m_Position = position;
}

void Ragdoll::SetGravityActive(bool active)
{
    for (const auto& body : m_Rigidbodies)
    {
        if (body)
        {
            body->SetUseGravity(active);
        }
    }
}

void Ragdoll::OnCreated()
{
    // The bone lists stay empty until the skin event fills them.
    m_Rigidbodies.clear();
    m_Colliders.clear();
    Engine::SceneObject* object = CharacterObject();
    m_MainRigidobdy = object ? object->GetComponent<Engine::RigidBody>() : nullptr;
    Listen(true);
}

void Ragdoll::OnDeinitialize()
{
    // Cancelled first, so the delayed switch cannot call into an ability that is being taken down.
    CancelScheduled();
    Listen(false);
    // A character leaving while it lies ragdolled takes its body along.
    Engine::SceneObject* skin = m_DetachedSkin.Get();
    if (skin && !skin->GetTransform().Parent())
    {
        // Only a skin without a parent is destroyed here; one that is back under its holder is
        // left to its parent.
        Engine::Runtime::Current().Destroy(*skin);
    }
    m_DetachedSkin = nullptr;
}

void Ragdoll::Listen(bool add)
{
    Engine::SceneObject* object = CharacterObject();
    // The flag makes repeated calls harmless, so no handler is subscribed twice. Without an object
    // the flag keeps its value.
    if (!object || add == m_Listening)
    {
        return;
    }
    m_Listening = add;
    auto skin = Kitbase::Action<CharacterSkin*>::Bind(this, &Ragdoll::OnCharacterSkinChanged, "OnCharacterSkinChanged");
    auto death = DeathAction::Bind(this, &Ragdoll::OnCharacterDeath, "OnCharacterDeath");
    auto revive = Kitbase::Action<>::Bind(this, &Ragdoll::OnCharacterRevive, "OnCharacterRevive");
    if (add)
    {
        Kitbase::EventHandler::Subscribe(*object, CharacterEvents::OnCharacterSkinChanged, skin);
        Kitbase::EventHandler::Subscribe(*object, CharacterEvents::OnCharacterDeath, death);
        Kitbase::EventHandler::Subscribe(*object, CharacterEvents::OnCharacterRevive, revive);
    }
    else
    {
        Kitbase::EventHandler::Unsubscribe(*object, CharacterEvents::OnCharacterSkinChanged, skin);
        Kitbase::EventHandler::Unsubscribe(*object, CharacterEvents::OnCharacterDeath, death);
        Kitbase::EventHandler::Unsubscribe(*object, CharacterEvents::OnCharacterRevive, revive);
    }
}

void Ragdoll::OnCharacterSkinChanged(CharacterSkin* skin)
{
    // All four lists are emptied together because the rest poses are matched to the bodies by
    // index.
    m_Rigidbodies.clear();
    m_Colliders.clear();
    m_RestPositions.clear();
    m_RestRotations.clear();
    if (skin)
    {
        m_FoundBodies.clear();
        m_FoundColliders.clear();
        skin->Owner().GetComponentsInChildren(m_FoundBodies, true);
        skin->Owner().GetComponentsInChildren(m_FoundColliders, true);
        for (Engine::RigidBody* body : m_FoundBodies)
        {
            // Body, position and rotation are added in step, so index i means the same bone in all
            // three lists when OnAbilityStopped restores the pose.
            m_Rigidbodies.emplace_back(body);
            m_RestPositions.push_back(body->GetTransform().LocalPosition());
            m_RestRotations.push_back(body->GetTransform().LocalRotation());
        }
        for (Engine::Collider* collider : m_FoundColliders)
        {
            m_Colliders.emplace_back(collider);
        }
    }
    // Runs for a null skin too: there are no bones to switch then, but the animator, the main body
    // and the character's own colliders return to their normal state.
    EnableRagdoll(false, glm::vec3(0.0f), glm::vec3(0.0f));
}

void Ragdoll::OnCharacterDeath(glm::vec3, glm::vec3 force, Engine::SceneObject*)
{
    // A death while already ragdolled leaves the stored force as it is and gives no second push.
    if (!m_StartOnDeath || IsActive())
    {
        return;
    }
    // The push that killed it, harder; it acts where the last push was aimed.
    m_Force = force * m_DeathForceMultiplier;
    if (CharacterAbilities* abilities = Abilities())
    {
        abilities->TryStartAbility(this, false);
    }
}

void Ragdoll::OnCharacterRevive()
{
    if (CharacterAbilities* abilities = Abilities())
    {
        abilities->TryStopAbility(this, false);
    }
}

CharacterSkin* Ragdoll::CurrentSkin() const
{
    Engine::SceneObject* object = CharacterObject();
    CharacterSkinHandler* handler = object ? object->GetComponent<CharacterSkinHandler>() : nullptr;
    return handler ? handler->CurrentSkin() : nullptr;
}

void Ragdoll::OnAbilityStarted()
{
    if (CameraFollows(Character(), m_SetCameraType))
    {
        Controller::Camera::CameraController::Instance()->SetViewType<Controller::Camera::Ragdoll>();
    }
    if (CharacterSkin* skin = CurrentSkin())
    {
        skin->GetTransform().SetParent(nullptr, true);
        // Detached, the skin no longer belongs to the character's hierarchy, so OnDeinitialize
        // needs this reference to find it.
        m_DetachedSkin = &skin->Owner();
    }
    CancelScheduled();
    // During the delay the skin is already detached but its bones stay animated, as nothing has
    // switched them yet.
    if (m_StartDelay > 0.0f)
    {
        m_Scheduled = Kitbase::Scheduler::Schedule(
            m_StartDelay, Kitbase::Action<>::Bind(this, &Ragdoll::SwitchOnScheduled, "EnableRagdoll"));
    }
    else
    {
        EnableRagdoll(true, m_Force, m_Position);
    }
}

void Ragdoll::SwitchOnScheduled()
{
    m_Scheduled.reset();
    // Stopped before the delay ran out: the body stays animated.
    if (IsActive())
    {
        EnableRagdoll(true, m_Force, m_Position);
    }
}

void Ragdoll::CancelScheduled()
{
    if (m_Scheduled)
    {
        Kitbase::Scheduler::Cancel(m_Scheduled);
        m_Scheduled.reset();
    }
}

void Ragdoll::OnAbilityStopped()
{
    // Without this, a stop during the start delay would leave the switch pending.
    CancelScheduled();
    if (CameraFollows(Character(), m_SetCameraType))
    {
        auto* rig = Controller::Camera::CameraController::Instance();
        if (Controller::Camera::CameraController::IsFirstPersonSaved())
        {
            rig->SetViewType<Controller::Camera::FirstPerson>();
        }
        else
        {
            rig->SetViewType<Controller::Camera::ThirdPerson>();
        }
    }
    Engine::SceneObject* object = CharacterObject();
    CharacterSkinHandler* handler = object ? object->GetComponent<CharacterSkinHandler>() : nullptr;
    CharacterSkin* skin = handler ? handler->CurrentSkin() : nullptr;
    // The skin is about to go back under its holder, so OnDeinitialize must no longer treat it as
    // loose.
    m_DetachedSkin = nullptr;
    if (skin)
    {
        Engine::Transform& transform = skin->GetTransform();
        // The handler cannot be null here, since the skin was obtained through it.
        transform.SetParent(&handler->SkinHolder(), true);
        // The animation poses the bones from the skin's root, so the root goes back onto the
        // character, which the revive has moved to where the body lay.
        transform.SetSiblingIndex(0);
        transform.SetLocalPosition(glm::vec3(0.0f));
        transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        // Physics has moved the bones away from their local poses, so each gets back the one
        // recorded when the skin was put on. A body that is gone is skipped without shifting the
        // index of the others.
        for (size_t i = 0; i < m_Rigidbodies.size(); ++i)
        {
            if (Engine::RigidBody* body = m_Rigidbodies[i].Get())
            {
                body->GetTransform().SetLocalPosition(m_RestPositions[i]);
                body->GetTransform().SetLocalRotation(m_RestRotations[i]);
            }
        }
    }
    EnableRagdoll(false, glm::vec3(0.0f), glm::vec3(0.0f));
}

void Ragdoll::EnableRagdoll(bool enable, const glm::vec3& force, const glm::vec3& position)
{
    // Differs from IsActive() during the start delay, when the ability runs but the bones are
    // still animated; UpdateAbility goes by this flag.
    m_Enabled = enable;
    AnimatorMonitor* monitor = Monitor();
    if (Engine::Animator* animator = monitor ? monitor->Animator() : nullptr)
    {
        // A running animator would keep writing bone poses over the ones physics works out.
        animator->SetEnabled(!enable);
    }
    CharacterLocomotion* locomotion = Locomotion();
    // The bones set off at the character's own speed, so a runner tumbles on instead of stopping dead.
    const glm::vec3 startVelocity = locomotion ? Limited(locomotion->Velocity(), MaxStartSpeed) : glm::vec3(0.0f);
    if (enable && locomotion)
    {
        locomotion->ResetRotationPosition();
    }
    for (const auto& ref : m_Rigidbodies)
    {
        Engine::RigidBody* body = ref.Get();
        if (!body)
        {
            continue;
        }
        // The body has to stop being kinematic before it is given velocities, as a kinematic body
        // is not moved by them.
        body->SetKinematic(!enable);
        body->SetUseGravity(enable);
        if (enable)
        {
            body->SetVelocity(startVelocity);
            body->SetAngularVelocity(glm::vec3(0.0f));
        }
    }
    if (enable && force != glm::vec3(0.0f))
    {
        // Comes after the loop because it replaces the velocities set there; the start velocity is
        // passed along so that it is not lost.
        Push(force, position, startVelocity);
    }
    for (const auto& collider : m_Colliders)
    {
        if (collider)
        {
            collider->SetEnabled(enable);
        }
    }
    if (locomotion)
    {
        for (const auto& collider : locomotion->Colliders())
        {
            // The locomotion's list is everything below the character, skins included: a skin's
            // bone colliders (this one's or one being taken off) stay the ragdoll's to switch.
            if (collider && !collider->Owner().GetComponentInParent<CharacterSkin>(true))
            {
                // The opposite of the bone colliders, so the character's capsule and its loose
                // bones do not collide with each other.
                collider->SetEnabled(!enable);
            }
        }
    }
    if (Engine::RigidBody* main = m_MainRigidobdy.Get())
    {
        // With its colliders off, the character's own body would drop through the floor if it
        // stayed dynamic.
        main->SetKinematic(enable);
    }
}

// The force acts at the point on every bone for one step. Given to each bone alone, its turn about a
// point a metre away spins a light forearm or shin hundreds of times a second and tears it through its
// joint limits before the joints can share it out. So the bones take it together, as the one body
// they are at that instant: the same total push and the same total turn, each bone moving with the
// whole.
void Ragdoll::Push(const glm::vec3& force, const glm::vec3& position, const glm::vec3& startVelocity)
{
    float mass = 0.0f;
    glm::vec3 centre(0.0f);
    glm::vec3 torque(0.0f);
    int count = 0;
    for (const auto& ref : m_Rigidbodies)
    {
        if (const Engine::RigidBody* body = ref.Get())
        {
            // Centres of mass are taken to world space, where the push's position and force are
            // given.
            const glm::vec3 at = body->GetTransform().TransformPoint(body->CentreOfMass());
            mass += body->Mass();
            centre += at * body->Mass();
            // Each bone adds the turn the force would give it about its own centre of mass.
            torque += glm::cross(position - at, force);
            ++count;
        }
    }
    // Returning here avoids dividing by zero mass; the bones keep the start velocity they already
    // have.
    if (count == 0 || mass <= 0.0f)
    {
        return;
    }
    centre /= mass;
    // The heap's inertia about its centre from the bones' masses, with a floor for the bones' own.
    glm::mat3 inertia(MinPushInertia * mass);
    for (const auto& ref : m_Rigidbodies)
    {
        if (const Engine::RigidBody* body = ref.Get())
        {
            const glm::vec3 r = body->GetTransform().TransformPoint(body->CentreOfMass()) - centre;
            // Inertia of a point mass: 2 kg lying 0.5 m along x adds nothing about x and 2 * 0.25
            // = 0.5 about y and z.
            inertia += body->Mass() * (glm::dot(r, r) * glm::mat3(1.0f) - glm::outerProduct(r, r));
        }
    }
    const float step = Engine::Clock::PhysicsStep;
    // The force counts once per bone, for one physics step, shared over the whole mass: 600 N on
    // 10 bones for 0.02 s at 60 kg in total gives 2 m/s.
    const glm::vec3 velocity = Limited(force * (static_cast<float>(count) * step / mass), MaxBoneSpeed);
    // The inertia floor also keeps the matrix invertible when the bones lie in a line or there is
    // only one.
    const glm::vec3 spin = Limited(glm::inverse(inertia) * (torque * step), MaxPushSpin);
    for (const auto& ref : m_Rigidbodies)
    {
        if (Engine::RigidBody* body = ref.Get())
        {
            const glm::vec3 r = body->GetTransform().TransformPoint(body->CentreOfMass()) - centre;
            // Rigid motion about the common centre: the same velocity for all bones plus a part
            // that grows with distance from the centre. The sum is limited again, since its parts
            // can together exceed the cap.
            body->SetVelocity(Limited(startVelocity + velocity + glm::cross(spin, r), MaxBoneSpeed));
            body->SetAngularVelocity(spin);
        }
    }
}

void Ragdoll::UpdateAbility()
{
    if (m_Enabled)
    {
        LimitBoneSpeeds();
    }
}

void Ragdoll::LimitBoneSpeeds()
{
    for (const auto& ref : m_Rigidbodies)
    {
        Engine::RigidBody* body = ref.Get();
        // Kinematic bones are not moved by their velocity, so there is nothing to cap.
        if (!body || body->IsKinematic())
        {
            continue;
        }
        const glm::vec3 velocity = body->Velocity();
        // Comparing squares spares the square root for bones within the limit. Only the size is
        // cut, so a bone keeps its direction of travel, and below its axis of spin.
        if (glm::dot(velocity, velocity) > MaxBoneSpeed * MaxBoneSpeed)
        {
            body->SetVelocity(Limited(velocity, MaxBoneSpeed));
        }
        const glm::vec3 angular = body->AngularVelocity();
        if (glm::dot(angular, angular) > MaxBoneAngularSpeed * MaxBoneAngularSpeed)
        {
            body->SetAngularVelocity(Limited(angular, MaxBoneAngularSpeed));
        }
    }
}
