/*
 * Catches a ledge with rays and capsule sweeps, holds the body just below it and then carries it
 * up onto the top. A passed start test leaves the wall hit and the end position in members, and
 * the start, position, rotation and stop steps read them, so the test has to pass before any of
 * those run. While the ability is inactive it records the height of the last stand on the ground,
 * which the test needs for ledges caught on the way up. The animator's climbing-complete event
 * asks the ability list for the stop, and the stop sets the body down at the end position.
 */
#include "controller/Character/Abilities/Hang.h"

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/Abilities/Fall.h"
#include "controller/Character/Abilities/HeightChange.h"
#include "controller/Character/Abilities/Jump.h"
#include "controller/Character/AnimatorMonitor.h"
#include "controller/Character/CharacterLocomotion.h"
#include "controller/Character/CharacterLocomotionHandler.h"
#include "controller/Events/AnimatorEvents.h"
#include "engine/animation/Animator.h"
#include "engine/math/Math.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "kitbase/Events/EventHandler.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr glm::vec3 WorldUp{0.0f, 1.0f, 0.0f};
// Root motion slower than this (metres a second) is the animation settling, not climbing.
constexpr float ClimbMotionSpeed = 0.6f;

// Subscribing and unsubscribing each build their own action here, so both carry the same target,
// method and name.
Kitbase::Action<> ClimbingCompleteAction(Hang* self, void (Hang::*method)())
{
    return Kitbase::Action<>::Bind(self, method, "OnCharacterAnimatorClimbingComplete");
}
} // namespace

// One probe by default, in the character's local space: 2.9 up and 0.5 along z.
Hang::Hang() : m_ClimbOriginDown{glm::vec3(0.0f, 2.9f, 0.5f)} {}

void Hang::OnCreated()
{
    // Stays null for a character without a jump, which UpdateInactiveAbility allows for.
    m_Jump = Abilities() ? Abilities()->GetAbility<Jump>() : nullptr;
    if (Engine::SceneObject* object = CharacterObject())
    {
        Kitbase::EventHandler::Subscribe(
            *object, AnimatorEvents::OnCharacterAnimatorClimbingComplete,
            ClimbingCompleteAction(this, &Hang::OnCharacterAnimatorClimbingComplete));
    }
}

void Hang::OnDeinitialize()
{
    if (Engine::SceneObject* object = CharacterObject())
    {
        Kitbase::EventHandler::Unsubscribe(
            *object, AnimatorEvents::OnCharacterAnimatorClimbingComplete,
            ClimbingCompleteAction(this, &Hang::OnCharacterAnimatorClimbingComplete));
    }
}

void Hang::OnCharacterAnimatorClimbingComplete()
{
    if (Abilities())
    {
        Abilities()->TryStopAbility(this, false);
    }
}

bool Hang::CanStartAbility()
{
    // The collider is required here because CorrectPenetration and CharacterSweep dereference it
    // without a test of their own.
    if (!Ability::CanStartAbility() || !Locomotion() || Locomotion()->IsGrounded() ||
        !m_CharacterCollider.Get())
    {
        return false;
    }
    // Origins are tried in list order and the first that passes wins, its results staying in the
    // members. With an empty list the hang cannot start.
    for (const glm::vec3& origin : m_ClimbOriginDown)
    {
        if (CanClimb(origin, m_ForwardRaycastHit, m_EndPosition))
        {
            return true;
        }
    }
    return false;
}

bool Hang::CanClimb(const glm::vec3& climbOriginDown, Engine::RaycastHit& forwardRaycastHit,
                    glm::vec3& endPosition)
{
    // Both results are cleared on entry, so even a failed probe overwrites what the last climb
    // left in the members.
    forwardRaycastHit = Engine::RaycastHit{};
    endPosition = glm::vec3(0.0f);
    const Engine::Transform& transform = *CharacterTransform();
    const glm::vec3 position = transform.Position();
    const glm::quat rotation = transform.Rotation();
    const glm::vec3 origin = transform.TransformPoint(climbOriginDown);

    Engine::RaycastHit ground;
    // The ray ends m_StepHeight above the character's origin. With the defaults and no scale or
    // tilt it is 2.9 - 0.25 = 2.65 long, so tops lower than 0.25 are not found.
    if (!Engine::Physics::Raycast(origin, -WorldUp, climbOriginDown.y - m_StepHeight, ground, m_LayerMask,
                                  Engine::QueryTriggers::Ignore))
    {
        return false;
    }
    // Points from the character to the probe, not along its forward axis, so an origin set to the
    // side looks for a wall on that side. The origin needs some horizontal offset, since one
    // straight overhead gives no direction.
    const glm::vec3 facing = Engine::Math::ProjectOnPlane(
        Engine::Math::Normalize(glm::vec3(origin.x - position.x, 0.0f, origin.z - position.z)), WorldUp);
    const float height = ground.Point.y - position.y;
    // A jump at a wall that was in reach from where it took off catches the top on the way up, once
    // the body has risen to its hanging height (so it is not pulled up or down onto the wall). The
    // feet clear the window's bottom before the body is seen to leave the ground, so without this
    // the ledge would only be caught on the way back down, a whole air time later.
    const bool rising = Locomotion()->Velocity().y > 0.0f;
    const float fromTakeOff = ground.Point.y - m_TakeOffHeight;
    // With the defaults, take-off at 0 and a ledge at 2.0: at 0.6 up the top is 1.4 above the
    // feet, under the 1.8 minimum, yet it is caught because 1.4 <= 1.475 and 2.0 lies within 1.8
    // to 2.5.
    const bool caughtRising = rising && height <= -m_StartPositionOffset.y && fromTakeOff >= m_ClimbHeightMin &&
                              fromTakeOff <= m_ClimbHeightMax;
    if (!caughtRising && (height < m_ClimbHeightMin || height > m_ClimbHeightMax))
    {
        return false;
    }
    // Starts 0.1 below the ledge top, so that the ray meets the wall face just under the edge
    // instead of passing over it.
    const glm::vec3 wallOrigin(position.x, ground.Point.y - 0.1f, position.z);
    // The wall has to be nearer than the probe's horizontal offset, 0.5 by default.
    const float wallDistance =
        std::sqrt(climbOriginDown.x * climbOriginDown.x + climbOriginDown.z * climbOriginDown.z);
    const bool wallHit = Engine::Physics::Raycast(wallOrigin, facing, wallDistance, forwardRaycastHit,
                                                  m_LayerMask, Engine::QueryTriggers::UseDefault);
    forwardRaycastHit.HitCollider = nullptr;
    if (!wallHit)
    {
        return false;
    }
    // With the normal flattened, the wall angle measures only how squarely the character faces the
    // wall, not how far the wall leans. At the default limit of 5 degrees, 4 degrees off passes
    // and 6 fails.
    const glm::vec3 wallNormal = Engine::Math::ProjectOnPlane(forwardRaycastHit.Normal, WorldUp);
    const float groundAngle = Engine::Math::Angle(ground.Normal, WorldUp);
    const float wallAngle = Engine::Math::Angle(facing, -wallNormal);
    if (wallAngle > m_WallAngleMax || groundAngle > m_GroundAngleMax)
    {
        return false;
    }
    // The end offset is laid along the ledge's slope instead of level, so the end position follows
    // a tilted top.
    const glm::vec3 along = Engine::Math::ProjectOnPlane(facing, ground.Normal);
    endPosition = ground.Point + Engine::Math::LookRotation(along, WorldUp) * m_EndOffset;
    CorrectPenetration(ground, endPosition);

    // The path is tested in two legs, first straight up until the feet are level with the ledge,
    // then across to the end position. The capsule is 0.05 thinner, so a wall it merely touches
    // does not block it.
    if (CharacterSweep(position, rotation, transform.Up(), height, -0.05f))
    {
        return false;
    }
    const glm::vec3 raised = position + transform.Up() * height;
    const glm::vec3 onto = endPosition - raised;
    return !CharacterSweep(raised, rotation, Engine::Math::Normalize(onto), glm::length(onto), -0.05f);
}

void Hang::CorrectPenetration(const Engine::RaycastHit& ground, glm::vec3& endPosition) const
{
    const Engine::Collider* ledge = ground.HitCollider;
    if (!ledge)
    {
        return;
    }
    const Engine::Transform& ledgeTransform = ledge->GetTransform();
    glm::vec3 direction(0.0f);
    float distance = 0.0f;
    // Tests the capsule as if it already stood at the end position. Only the ledge's own collider
    // counts here; other obstacles are left to the sweeps that follow.
    if (Engine::Physics::ComputePenetration(
            *m_CharacterCollider.Get(), endPosition, CharacterTransform()->Rotation(), *ledge,
            ledgeTransform.Position(), ledgeTransform.Rotation(), direction, distance))
    {
        endPosition += direction * distance;
    }
}

bool Hang::CharacterSweep(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& direction,
                          float distance, float inflate) const
{
    const Engine::CapsuleCollider& capsule = *m_CharacterCollider.Get();
    const glm::vec3 scale = CharacterTransform()->LossyScale();
    const float radius = capsule.Radius() * std::max(std::abs(scale.x), std::abs(scale.z));
    const float height = capsule.Height() * std::abs(scale.y);
    const glm::vec3 centre = position + rotation * capsule.Centre();
    const glm::vec3 axis = rotation * WorldUp;
    // Distance from the capsule's centre to each end sphere's centre: height 1.8 and radius 0.3
    // give 0.9 - 0.3 = 0.6. A capsule shorter than its diameter gives 0 and is swept as a sphere.
    const float halfSegment = std::max(height, 2.0f * radius) * 0.5f - radius;
    Engine::RaycastHit hit;
    return Engine::Physics::CapsuleCast(centre - axis * halfSegment, centre + axis * halfSegment,
                                        radius + inflate, direction, distance, hit, m_LayerMask,
                                        Engine::QueryTriggers::UseDefault);
}

void Hang::UpdateInactiveAbility()
{
    CharacterLocomotion* locomotion = Locomotion();
    // A body can still count as grounded just after the push, so steps with an active jump are
    // left out and the height stays that of the stand itself.
    if (locomotion && locomotion->IsGrounded() && !(m_Jump && m_Jump->IsActive()))
    {
        m_TakeOffHeight = locomotion->Position().y;
    }
}

bool Hang::ShouldBlockAbilityStart(Ability* startingAbility)
{
    // A hanging character is airborne, which is what a fall looks for, and a height change would
    // resize the capsule in the middle of the climb.
    return dynamic_cast<Fall*>(startingAbility) || dynamic_cast<HeightChange*>(startingAbility);
}

bool Hang::ShouldStopActiveAbility(Ability* activeAbility)
{
    // Ends a fall already under way when the ledge is caught; the block above only deals with new
    // ones.
    return dynamic_cast<Fall*>(activeAbility) != nullptr;
}

void Hang::OnAbilityStarted()
{
    CharacterLocomotion& locomotion = *Locomotion();
    // The default offset hangs the body 1.475 below its end point: for an end height of 3.0,
    // unscaled and upright, it starts at 1.525.
    m_StartPosition = m_EndPosition + CharacterTransform()->TransformVector(m_StartPositionOffset);
    if (Engine::RigidBody* body = locomotion.Rigidbody())
    {
        body->SetPosition(m_StartPosition);
    }
    locomotion.ResetRotationPosition();
    if (Engine::CapsuleCollider* capsule = m_CharacterCollider.Get())
    {
        // As a trigger the capsule is not pushed away by the ledge it moves past. OnAbilityStopped
        // has to undo this.
        capsule->SetTrigger(true);
    }
}

void Hang::UpdatePosition()
{
    CharacterLocomotion& locomotion = *Locomotion();
    Engine::RigidBody* body = locomotion.Rigidbody();
    if (!body)
    {
        return;
    }
    const Engine::Transform& transform = *CharacterTransform();
    const glm::vec3 bodyPosition = body->Position();
    // Starts from the body's own position, so when the animation is not climbing the movement
    // below comes out as zero and the body hangs still.
    glm::vec3 local = transform.InverseTransformPoint(bodyPosition);
    const glm::vec3 end = transform.InverseTransformPoint(m_EndPosition);
    const AnimatorMonitor* monitor = Monitor();
    const Engine::Animator* animator = monitor ? monitor->Animator() : nullptr;
    // The climb moves the body while its animation does; judged by the root's speed, as a frame's
    // share of the motion shrinks with the frame rate (at 240 a second it never moved at all).
    if (animator && glm::length(animator->RootVelocity()) > ClimbMotionSpeed)
    {
        // MoveTowards does not pass its target. At the default speed a 0.02 s step covers at most
        // 0.035.
        local = Engine::Math::MoveTowards(local, end, locomotion.DeltaTime() * m_MoveSpeed);
    }
    locomotion.SetInputVector(glm::vec2(0.0f));
    locomotion.SetMovementDirection(transform.TransformPoint(local) - bodyPosition);
}

void Hang::UpdateRotation()
{
    const glm::quat facing = Engine::Math::LookRotation(-m_ForwardRaycastHit.Normal, WorldUp);
    const glm::vec3 euler = Engine::Math::EulerAngles(facing);
    // Pitch is dropped, so a leaning wall does not tip the character forwards or back.
    Locomotion()->SetLookRotation(Engine::Math::Euler(0.0f, euler.y, euler.z));
}

void Hang::OnAbilityStopped()
{
    CharacterLocomotion& locomotion = *Locomotion();
    if (Engine::CapsuleCollider* capsule = m_CharacterCollider.Get())
    {
        capsule->SetTrigger(false);
    }
    locomotion.SetForceRootMotionPosition(false);
    if (Engine::RigidBody* body = locomotion.Rigidbody())
    {
        // Whatever ended the hang, the body is placed at the end position, even if the climb had
        // not got that far.
        body->SetPosition(m_EndPosition);
    }
    // Only the heading is kept, so the character leaves the ledge without the tilt the hang may
    // have given it.
    const float heading = Engine::Math::Yaw(locomotion.LookRotation());
    if (auto* handler = locomotion.GetComponent<CharacterLocomotionHandler>())
    {
        handler->Rotate(heading);
    }
    else
    {
        locomotion.Rotate(heading);
    }
    locomotion.ResetRotationPosition();
}
