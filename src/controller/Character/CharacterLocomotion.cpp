/*
 * Turns stored input, a heading and accumulated forces into one displacement and one rotation per
 * simulation step, and writes both to the rigid body. Move only stores input, yaw and step length;
 * UpdateLocomotion then consumes them, so it belongs after Move. Within it the displacement grows
 * in m_MovementDirection: motor throttle, wall and ground corrections, pushes and gravity, step
 * climbing, root motion and finally the active abilities. The ground state is settled first
 * because the later stages choose their factors by it. A step climb is also recorded as a negative
 * draw offset, which OnUpdate interpolates per rendered frame so that the visual rises smoothly.
 * Values that are not finite are filtered on the way in and again before the body is moved.
 */
#include "controller/Character/CharacterLocomotion.h"

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/AnimatorMonitor.h"
#include "controller/Character/ILookSource.h"
#include "controller/Character/MovementTypes/FirstPerson.h"
#include "controller/Character/MovementTypes/MovementType.h"
#include "controller/Character/MovementTypes/ThirdPerson.h"
#include "controller/Events/CharacterEvents.h"
#include "controller/Networking/INetworkCharacter.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/math/Math.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/time/Time.h"
#include "kitbase/Events/EventHandler.h"
#include "kitbase/Physics/PhysicsUtils.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace
{
using Engine::Math::Up;

// A vector too short to have a direction gives zero, so callers need no check against dividing by
// zero.
glm::vec2 Normalized(const glm::vec2& v)
{
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec2(0.0f);
}

bool IsFinite(const glm::vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinite(const glm::quat& q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

float FiniteOrZero(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

// Further than any run, jump, push or root motion takes a body in one step: such a step is broken.
constexpr float MaxStepDisplacement = 25.0f;
} // namespace

CharacterLocomotion::CharacterLocomotion() = default;
CharacterLocomotion::~CharacterLocomotion() = default;

// Types have to be added before OnCreate, which initializes them and indexes them by type. The
// first one added becomes the starting movement type.
void CharacterLocomotion::AddMovementType(std::unique_ptr<MovementTypeBase> movementType)
{
    if (movementType)
    {
        m_MovementTypes.push_back(std::move(movementType));
    }
}

void CharacterLocomotion::SetYaw(float yaw)
{
    if (std::isfinite(yaw))
    {
        m_Yaw = yaw;
    }
}

void CharacterLocomotion::SetSpeedMultiplier(float multiplier)
{
    if (std::isfinite(multiplier))
    {
        m_SpeedMultiplier = multiplier;
    }
}

void CharacterLocomotion::SetCharacterCollider(Engine::CapsuleCollider* collider)
{
    m_CharacterCollider = collider;
}

Engine::Transform* CharacterLocomotion::CollidersRoot() const
{
    Engine::SceneObject* root = m_CollidersRoot.Get();
    return root ? &root->GetTransform() : nullptr;
}

// The root is held through its owning object and the transform is looked up again on each read.
// Null clears it.
void CharacterLocomotion::SetCollidersRoot(Engine::Transform* root)
{
    m_CollidersRoot = root ? &root->Owner() : nullptr;
}

Engine::Transform* CharacterLocomotion::Visual() const
{
    Engine::SceneObject* visual = m_Visual.Get();
    return visual ? &visual->GetTransform() : nullptr;
}

void CharacterLocomotion::SetVisual(Engine::Transform* visual)
{
    m_Visual = visual ? &visual->Owner() : nullptr;
}

// Until OnCreate has found a rigid body, or where there is none, the transform answers instead.
glm::vec3 CharacterLocomotion::Position() const
{
    const Engine::RigidBody* body = m_Rigidbody.Get();
    return body ? body->Position() : GetTransform().Position();
}

glm::quat CharacterLocomotion::Rotation() const
{
    const Engine::RigidBody* body = m_Rigidbody.Get();
    return body ? body->Rotation() : GetTransform().Rotation();
}

void CharacterLocomotion::OnCreate()
{
    m_AnimatorMonitor = GetComponent<AnimatorMonitor>();
    m_Rigidbody = GetComponent<Engine::RigidBody>();
    m_NetworkCharacter = GetComponent<INetworkCharacter>();
    m_CharacterAbilities = GetComponent<CharacterAbilities>();
    if (!m_CharacterCollider)
    {
        // A template that names no body capsule gets the one beside the locomotion.
        m_CharacterCollider = GetComponent<Engine::CapsuleCollider>();
    }
    m_Colliders.clear();
    if (Engine::SceneObject* root = m_CollidersRoot.Get())
    {
        std::vector<Engine::Collider*> found;
        root->GetComponentsInChildren(found, true);
        m_Colliders.assign(found.begin(), found.end());
    }

    // Clearing first lets OnCreate run again without leaving stale indices. The map stores
    // positions in m_MovementTypes, so that vector must not be reordered afterwards.
    m_MovementTypeMap.clear();
    for (size_t i = 0; i < m_MovementTypes.size(); ++i)
    {
        m_MovementTypes[i]->Initialize(*this);
        // Through a reference to the base, typeid yields the concrete type, which is the key
        // SetMovementType looks up. If two entries share a type, emplace keeps the first.
        const MovementTypeBase& type = *m_MovementTypes[i];
        m_MovementTypeMap.emplace(std::type_index(typeid(type)), i);
    }
    m_MovementType = m_MovementTypes.empty() ? nullptr : m_MovementTypes.front().get();

    if (Engine::RigidBody* body = m_Rigidbody.Get())
    {
        body->SetSolverIterations(10);
    }
    SetListeners(true);
}

void CharacterLocomotion::OnDestroy()
{
    SetListeners(false);
}

// Both branches use actions bound to the same object, method and name, so that what is
// unsubscribed matches what was subscribed.
void CharacterLocomotion::SetListeners(bool add)
{
    auto perspective = Kitbase::Action<bool>::Bind(this, &CharacterLocomotion::OnPerspectiveChanged, "OnPerspectiveChanged");
    auto lookSource = Kitbase::Action<ILookSource*>::Bind(this, &CharacterLocomotion::OnCharacterAttachLookSource,
                                                          "OnCharacterAttachLookSource");
    if (add)
    {
        Kitbase::EventHandler::Subscribe(Owner(), CharacterEvents::OnPerspectiveChanged, perspective);
        Kitbase::EventHandler::Subscribe(Owner(), CharacterEvents::OnCharacterAttachLookSource, lookSource);
    }
    else
    {
        Kitbase::EventHandler::Unsubscribe(Owner(), CharacterEvents::OnPerspectiveChanged, perspective);
        Kitbase::EventHandler::Unsubscribe(Owner(), CharacterEvents::OnCharacterAttachLookSource, lookSource);
    }
}

void CharacterLocomotion::OnPerspectiveChanged(bool firstPerson)
{
    if (firstPerson)
    {
        SetMovementType<Controller::Character::MovementTypes::FirstPerson>();
    }
    else
    {
        SetMovementType<Controller::Character::MovementTypes::ThirdPerson>();
    }
}

void CharacterLocomotion::OnCharacterAttachLookSource(ILookSource* lookSource)
{
    m_LookSource = lookSource;
}

// Null and the type already in use change nothing. A type that was not added is logged and the
// current one stays, so a failed switch does not leave the character without a movement type.
void CharacterLocomotion::SetMovementType(const std::type_info* type)
{
    if (!type || (m_MovementType && typeid(*m_MovementType) == *type))
    {
        return;
    }
    const auto found = m_MovementTypeMap.find(std::type_index(*type));
    if (found == m_MovementTypeMap.end())
    {
        Engine::Log::Error("Error: Unable to find the movement type with name " + Engine::ReadableTypeName(*type) + ".");
        return;
    }
    m_MovementType = m_MovementTypes[found->second].get();
}

// Moves nothing by itself. A broken yaw keeps the last good heading, while the step length is
// stored as given and judged later by StepIsValid.
void CharacterLocomotion::Move(float horizontalMovement, float forwardMovement, float yaw, float deltaTime)
{
    // Broken input (a NaN axis or heading) counts as no input for this step.
    const glm::vec2 input(FiniteOrZero(horizontalMovement), FiniteOrZero(forwardMovement));
    m_InputVector = m_MovementType ? m_MovementType->GetInputVector(input) : input;
    if (std::isfinite(yaw))
    {
        m_Yaw = yaw;
    }
    m_DeltaTime = deltaTime;
}

// Guards what the step relies on further down: the body and capsule are dereferenced without
// checks there, and the velocity is divided by the step length.
bool CharacterLocomotion::StepIsValid() const
{
    return m_Rigidbody && m_CharacterCollider && std::isfinite(m_DeltaTime) && m_DeltaTime > 0.0f;
}

void CharacterLocomotion::UpdateLocomotion()
{
    if (!StepIsValid())
    {
        // A step of no length (or a body without its parts) moves nothing.
        m_SpeedMultiplier = 1.0f;
        return;
    }
    bool allowPositionalInput = true;
    bool allowRotationalInput = true;
    // Abilities may have scaled the input since Move: a broken product is no input.
    if (!std::isfinite(m_InputVector.x) || !std::isfinite(m_InputVector.y))
    {
        m_InputVector = glm::vec2(0.0f);
    }
    CheckInputAllow(allowPositionalInput, allowRotationalInput);
    // While this window is open, CheckIsGrounded may reuse its last sweep. Known is cleared first
    // so that a result from the previous step cannot be taken for this one.
    m_GroundProbeOpen = true;
    m_GroundProbeKnown = false;
    m_StepClimb = 0.0f;
    UpdateGrounded();
    UpdatePosition(allowPositionalInput);
    m_GroundProbeOpen = false;
    // Turning comes after moving, so the position pass worked with the rotation the body had
    // before this turn.
    UpdateRotation(allowRotationalInput);
    // Root motion gathered since the last step has been used by now. Left in place, it would be
    // applied again next step.
    m_AnimatorDeltaPosition = glm::vec3(0.0f);
    DampExternalForce();
    UpdateAnimator(allowPositionalInput, allowRotationalInput);
    // Runs after UpdatePosition because m_StepClimb is summed up there by the step and ground
    // checks.
    EaseStepOffset(m_StepClimb);
    m_SpeedMultiplier = 1.0f;
}

void CharacterLocomotion::EaseStepOffset(float climbed)
{
    // The body rose by climbed at once; its visual is drawn that much lower and eases back up.
    m_PreviousDrawnStepOffset = m_DrawnStepOffset;
    // The share of the offset that survives the step. With a smoothing time of 0.1 and a step of
    // 0.02 it is exp(-0.2), about 0.82, so a climb of 0.3 is drawn 0.3 low, then 0.246, then
    // 0.201. A smoothing time of zero keeps nothing of the old offset.
    const float keep = m_StepSmoothingTime > 0.0f ? std::exp(-m_DeltaTime / m_StepSmoothingTime) : 0.0f;
    m_DrawnStepOffset = std::clamp(m_DrawnStepOffset * keep - climbed, -2.0f * m_MaxStepHeight, 0.0f);
    // Exponential decay does not reach zero by itself. The snap ends it, and StickToGround relies
    // on an exact zero to tell that no climb is being eased.
    if (m_DrawnStepOffset > -1e-4f)
    {
        m_DrawnStepOffset = 0.0f;
    }
}

void CharacterLocomotion::OnUpdate()
{
    Engine::Transform* visual = Visual();
    if (!visual)
    {
        return;
    }
    const float fraction = Engine::Time::GetClock().StepFraction();
    // Blends the last two steps' offsets by how far the frame lies between them: from -0.30 to
    // -0.246 at fraction 0.5 gives -0.273. Multiplied by the direction against gravity, the
    // negative value draws the visual lower without moving the body.
    const float offset =
        m_PreviousDrawnStepOffset + (m_DrawnStepOffset - m_PreviousDrawnStepOffset) * fraction;
    visual->SetDrawOffset(-m_GravityDirection * offset);
}

void CharacterLocomotion::CheckInputAllow(bool& allowPositionalInput, bool& allowRotationalInput)
{
    allowPositionalInput = true;
    allowRotationalInput = true;
    const CharacterAbilities* abilities = m_CharacterAbilities.Get();
    if (!abilities)
    {
        return;
    }
    // Each permission is cleared by any active ability that forbids it; the walk stops once both are.
    const std::vector<Ability*>& active = abilities->ActiveAbilities();
    for (size_t i = 0; i < active.size() && (allowPositionalInput || allowRotationalInput); ++i)
    {
        allowPositionalInput = allowPositionalInput && active[i]->AllowPositionalInput();
        allowRotationalInput = allowRotationalInput && active[i]->AllowRotationalInput();
    }
}

void CharacterLocomotion::UpdateGrounded()
{
    const bool grounded = CheckIsGrounded(false);
    if (grounded != m_IsGrounded)
    {
        // Stored before the event goes out, so listeners that ask the locomotion see the new
        // state. The event fires on changes only.
        m_IsGrounded = grounded;
        Kitbase::EventHandler::Execute(Owner(), CharacterEvents::OnCharacterIsGroundedChanged, grounded);
    }
}

void CharacterLocomotion::DampExternalForce()
{
    const float damping = m_IsGrounded ? m_ExternalForceDamping : m_ExternalForceAirDamping;
    // The factor 60 makes damping a per-step amount at 60 steps a second: damping 0.1 divides by
    // 1.1 at a step of 1/60 and by 1.2 at 1/30.
    m_ExternalForce /= 1.0f + m_DeltaTime * 60.0f * damping;
    Engine::RigidBody& body = *m_Rigidbody;
    if (!body.IsKinematic())
    {
        // The body is driven by MovePosition, so velocity left over from contacts would carry it
        // further on top of the computed displacement.
        body.SetVelocity(glm::vec3(0.0f));
        body.SetAngularVelocity(glm::vec3(0.0f));
    }
}

// The order matters: the wall check sees only the motor's share, since pushes and gravity are
// added after it. m_MovementDirection is a distance for this step, not a unit direction. The
// throttle is updated even when input is forbidden, but then contributes no movement.
void CharacterLocomotion::UpdatePosition(bool isInputAllowed)
{
    UpdateMotorThrottle();
    m_MovementDirection = isInputAllowed ? m_MotorThrottle * m_DeltaTime : glm::vec3(0.0f);
    DeflectHorizontalCollisions();
    DeflectVerticalCollisions();
    // The external force acts as a velocity and is scaled by the step length, while m_Gravity is
    // already a distance per step and is added as it is.
    m_MovementDirection += m_ExternalForce * m_DeltaTime + m_Gravity;
    CheckSteps();
    if (m_ForceRootMotionPosition)
    {
        // Root motion replaces the whole displacement, including gravity and ground sticking.
        // Abilities run after this and so have the last word on it.
        m_MovementDirection = m_AnimatorDeltaPosition;
    }
    if (CharacterAbilities* abilities = m_CharacterAbilities.Get())
    {
        abilities->UpdatePosition();
    }
    if (HasAuthority())
    {
        ApplyDisplacement();
    }
}

bool CharacterLocomotion::DisplacementIsSound(const glm::vec3& position) const
{
    // Comparing squares avoids a root, and a finite vector so large that its square overflows to
    // infinity fails the limit as well.
    return IsFinite(m_MovementDirection) &&
           glm::dot(m_MovementDirection, m_MovementDirection) <= MaxStepDisplacement * MaxStepDisplacement &&
           IsFinite(position);
}

void CharacterLocomotion::DropBrokenStep()
{
    // Whatever fed the broken number (a force, a factor, an ability's correction) is let go, so the
    // next step moves from rest.
    m_MovementDirection = glm::vec3(0.0f);
    m_MotorThrottle = glm::vec3(0.0f);
    m_ExternalForce = glm::vec3(0.0f);
    m_Gravity = glm::vec3(0.0f);
    m_GravityAmount = 0.0f;
    m_AnimatorDeltaPosition = glm::vec3(0.0f);
    // The body stays where it was, so there is no rise for the visual to ease out.
    m_StepClimb = 0.0f;
}

void CharacterLocomotion::ApplyDisplacement()
{
    Engine::RigidBody& body = *m_Rigidbody;
    glm::vec3 start = body.Position();
    if (!IsFinite(start))
    {
        // Never finite through us; should anything else have put it there, back to the last good place.
        start = IsFinite(m_PrevPosition) ? m_PrevPosition : glm::vec3(0.0f);
        body.SetPosition(start);
    }
    glm::vec3 position = start + m_MovementDirection;
    if (!DisplacementIsSound(position))
    {
        DropBrokenStep();
        position = start;
    }
    // Measured between the targets of successive steps: 0.1 moved in a step of 0.02 gives 5. A
    // very short step can still overflow the division, hence the check that follows.
    m_Velocity = (position - m_PrevPosition) / m_DeltaTime;
    if (!IsFinite(m_Velocity))
    {
        m_Velocity = glm::vec3(0.0f);
    }
    body.MovePosition(position);
    m_PrevPosition = position;
}

// Without a network character there is no authority, and then neither position nor rotation is
// written to the body.
bool CharacterLocomotion::HasAuthority() const
{
    const INetworkCharacter* network = m_NetworkCharacter.Get();
    return network && (network->IsOwner() || network->IsServer());
}

void CharacterLocomotion::UpdateMotorThrottle()
{
    const glm::quat rotation = m_Rigidbody->Rotation();
    const float strength = std::max(std::abs(m_InputVector.x), std::abs(m_InputVector.y));
    // The larger axis sets the strength, so a diagonal is no faster than a straight run: (1, 1)
    // becomes about (0.71, 0.71), while (0.5, 0) stays (0.5, 0).
    const glm::vec2 scaledInput = Normalized(m_InputVector) * strength;
    const glm::vec3& acceleration = m_IsGrounded ? m_MotorAcceleration : m_MotorAirborneAcceleration;
    const float damping = m_IsGrounded ? m_MotorDamping : m_MotorAirborneDamping;
    if (!m_IsGrounded && glm::dot(scaledInput, scaledInput) < 1e-10f)
    {
        // Airborne momentum without input keeps going undamped.
        return;
    }
    // The throttle is kept in world space. Taking it back into the previous heading and out
    // through the new one makes momentum turn with the body.
    glm::vec3 local = glm::inverse(m_PrevMotorRotation) * m_MotorThrottle;
    local.x += scaledInput.x * m_SpeedMultiplier * acceleration.x;
    local.z += scaledInput.y * m_SpeedMultiplier * acceleration.z;
    // Damping is applied once per step, so steady input settles where gain and loss balance, at
    // acceleration divided by damping. With both at 0.2, full input and a multiplier of 1, the
    // throttle approaches 1, since (1 + 0.2) / 1.2 is 1.
    const glm::vec3 throttle = (rotation * local) / (1.0f + damping);
    // A broken step's throttle is dropped with the step (see ApplyDisplacement); this one is not kept.
    m_MotorThrottle = IsFinite(throttle) ? throttle : glm::vec3(0.0f);
    m_PrevMotorRotation = rotation;
}

float CharacterLocomotion::CapsuleRadius() const
{
    return m_CharacterCollider->Radius();
}

float CharacterLocomotion::CapsuleHeight() const
{
    return m_CharacterCollider->Height();
}

Engine::Transform& CharacterLocomotion::CapsuleTransform() const
{
    return m_CharacterCollider->GetTransform();
}

glm::vec3 CharacterLocomotion::CapsuleCentreWorld() const
{
    return CapsuleTransform().TransformPoint(m_CharacterCollider->Centre());
}

// Sweeps a narrowed sphere from the capsule's centre down by half its height plus the skin width.
// A radius of 0.4 gives a sphere of 0.24, whose underside reaches 0.24 beyond the capsule's end.
// With touchGround the hit must be nearer by that radius, so only ground at the capsule's end,
// within the skin width, counts.
bool CharacterLocomotion::CheckIsGrounded(bool touchGround)
{
    if (!m_CharacterCollider)
    {
        return false;
    }
    const float radius = CapsuleRadius();
    const float sphereRadius = radius * (1.0f - radius);
    const float length = CapsuleHeight() * 0.5f + Kitbase::PhysicsUtils::SkinWidth;
    const glm::vec3 origin = CapsuleCentreWorld();
    const glm::vec3 direction = -CapsuleTransform().Up();
    // The contact check is the grounded check cut short by the sphere's radius: the nearest hit of
    // the longer sweep answers both, as long as nothing about the sweep has changed in between.
    const bool known = m_GroundProbeOpen && m_GroundProbeKnown && origin == m_GroundProbeOrigin &&
                       direction == m_GroundProbeDirection && sphereRadius == m_GroundProbeRadius &&
                       length == m_GroundProbeLength;
    if (!known)
    {
        Engine::RaycastHit hit;
        m_GroundProbeHit =
            Engine::Physics::SphereCast(origin, sphereRadius, direction, length, hit,
                                        Engine::Physics::AllLayers, Engine::QueryTriggers::Ignore);
        m_GroundProbeDistance = hit.Distance;
        m_GroundProbeOrigin = origin;
        m_GroundProbeDirection = direction;
        m_GroundProbeRadius = sphereRadius;
        m_GroundProbeLength = length;
        // Outside the window in UpdateLocomotion the result is not kept for reuse, so other
        // callers get a fresh sweep each time. Inside it, an event handler that moves the body
        // changes the origin and thereby forces a new one.
        m_GroundProbeKnown = m_GroundProbeOpen;
    }
    return m_GroundProbeHit && (!touchGround || m_GroundProbeDistance <= length - sphereRadius);
}

bool CharacterLocomotion::CollisionTest(const glm::vec3& direction, float distance, Engine::RaycastHit& hit) const
{
    const float radius = CapsuleRadius();
    const glm::vec3 capsuleUp = CapsuleTransform().Up();
    const glm::vec3 lower = CapsuleTransform().Position() + capsuleUp * radius;
    const glm::vec3 upper = m_Rigidbody->Position() + capsuleUp * (CapsuleHeight() - radius);
    const glm::vec3 origins[] = {lower, upper, (lower + upper) * 0.5f};
    for (const glm::vec3& origin : origins)
    {
        if (Engine::Physics::Raycast(origin, direction, distance, hit, m_CollisionLayerMask,
                                     Engine::QueryTriggers::Ignore))
        {
            return true;
        }
    }
    return false;
}

void CharacterLocomotion::DeflectHorizontalCollisions()
{
    const float length = glm::length(m_MovementDirection);
    if (length <= 1e-5f)
    {
        return; // no direction to look along
    }
    const glm::vec3 direction = m_MovementDirection / length;
    const float radius = CapsuleRadius();
    Engine::RaycastHit hit;
    if (!CollisionTest(direction, length + radius, hit))
    {
        return;
    }
    const glm::vec3 position = m_Rigidbody->Position();
    // The horizontal move that brings the body's axis one radius short of the hit. With radius
    // 0.4, a motion of 0.1 and a wall 0.45 ahead, it is 0.05, and the other 0.05 is left for
    // sliding.
    const glm::vec3 candidate(hit.Point.x - direction.x * radius - position.x, 0.0f,
                              hit.Point.z - direction.z * radius - position.z);
    if (glm::dot(m_MovementDirection, m_MovementDirection) >= glm::dot(candidate, candidate))
    {
        const glm::vec3 left = m_MovementDirection - candidate;
        m_MovementDirection = candidate;
        if (m_WallSlide)
        {
            m_MovementDirection += SlideAlongWall(glm::vec3(left.x, 0.0f, left.z), hit.Normal);
        }
    }
}

glm::vec3 CharacterLocomotion::SlideAlongWall(const glm::vec3& left, const glm::vec3& wallNormal) const
{
    // Only a wall steers the run: a face that leans back like a ramp or a step's top is left to the
    // ground checks.
    glm::vec3 normal(wallNormal.x, 0.0f, wallNormal.z);
    const float flat = glm::length(normal);
    // The horizontal length of a unit normal is the sine of the slope, so faces less than about 44
    // degrees from level are refused. A NaN normal slips past the comparison, which is why it is
    // tested separately.
    if (flat < 0.7f || !IsFinite(normal))
    {
        return glm::vec3(0.0f);
    }
    normal /= flat;
    // Removes the part pointing into the wall: a remainder of (0.1, 0, 0.1) against a normal of
    // (-1, 0, 0) leaves (0, 0, 0.1).
    const glm::vec3 along = left - normal * glm::dot(left, normal);
    const float length = glm::length(along);
    if (length <= 1e-5f)
    {
        return glm::vec3(0.0f);
    }
    // Into a corner: a second wall across the slide stops it too.
    Engine::RaycastHit corner;
    if (CollisionTest(along / length, length + CapsuleRadius(), corner))
    {
        return glm::vec3(0.0f);
    }
    return along;
}

void CharacterLocomotion::DeflectVerticalCollisions()
{
    if (CheckIsGrounded(true))
    {
        // Both values have to go on contact. With only the distance cleared, the next fall would
        // start at the rate the last one had reached.
        m_GravityAmount = 0.0f;
        m_Gravity = glm::vec3(0.0f);
    }
    else if (std::abs(m_Gravity.y) < m_MaxGravitySpeed)
    {
        // The rate grows each step and is itself added to the distance, so a fall speeds up: if
        // the rate gains 0.01 a step, the distances per step are 0.01, 0.03 and 0.06. Growth stops
        // once the vertical part reaches the maximum.
        m_GravityAmount += m_GravityAcceleration * m_DeltaTime;
        m_Gravity += m_GravityDirection * m_GravityAmount;
    }
    StickToGround();
}

float CharacterLocomotion::RestingHeight(const glm::vec3& support, float radius) const
{
    // Standing on ground, the body rests at the height of what holds it. Past a rim, what holds it
    // is the edge, off to the side of the body's axis with nothing under the axis itself: there the
    // rounded bottom of the capsule rests on the edge, a little lower. Held at the edge's height
    // the capsule would sink into the edge, and the physics pushing it out would fight this step's
    // sticking every step.
    const glm::vec3 position = m_Rigidbody->Position();
    const glm::vec2 aside(support.x - position.x, support.z - position.z);
    const float aside2 = glm::dot(aside, aside);
    // Contacts within a centimetre of the axis count as straight below. Those a full radius or
    // more away lie outside the rounded bottom and would put a negative number under the root.
    if (aside2 < 1e-4f || aside2 >= radius * radius)
    {
        return support.y;
    }
    const glm::vec3 axis = position + Up * radius;
    Engine::RaycastHit below;
    // Ground under the axis within sticking range means ordinary standing, so the support height
    // holds unchanged.
    if (Engine::Physics::Raycast(axis, -Up, radius + m_Stickness, below, m_CollisionLayerMask,
                                 Engine::QueryTriggers::Ignore))
    {
        return support.y;
    }
    // The height of the round bottom above its lowest point, at that distance from the axis. With
    // radius 0.4 and an edge 0.24 aside, the root is 0.32 and the body rests 0.08 below the edge.
    return support.y - (radius - std::sqrt(radius * radius - aside2));
}

void CharacterLocomotion::StickToGround()
{
    const float radius = CapsuleRadius();
    const glm::vec3 origin = CapsuleTransform().Position() + CapsuleTransform().Up() * radius;
    Engine::RaycastHit hit;
    // The sphere is slightly thinner than the capsule, so its underside starts 0.025 above the
    // feet instead of already touching the ground it looks for.
    if (!Engine::Physics::SphereCast(origin, radius - 0.025f, -GetTransform().Up(), m_Stickness, hit,
                                     m_CollisionLayerMask, Engine::QueryTriggers::Ignore))
    {
        return;
    }
    const float gap = RestingHeight(hit.Point, radius) - m_Rigidbody->Position().y;
    // Positive lifts the body and negative pulls it down. Gaps up to 0.02 are left alone, so small
    // contact differences do not shift it every step.
    if (std::abs(gap) > 0.02f)
    {
        m_MovementDirection.y += gap;
        if (gap > 0.0f && m_DrawnStepOffset < 0.0f)
        {
            // Settling onto a step just climbed: drawn as part of the same eased rise.
            m_StepClimb += gap;
        }
    }
}

void CharacterLocomotion::CheckSteps()
{
    if (!m_IsGrounded || glm::dot(m_InputVector, m_InputVector) <= Engine::Math::Epsilon)
    {
        return;
    }
    // Straight ahead, then about 56 degrees to either side, relative to the body's facing and not
    // to the input. The first step found ends the search.
    static const glm::vec3 directions[] = {{0.0f, 0.0f, 1.0f}, {-1.5f, 0.0f, 1.0f}, {1.5f, 0.0f, 1.0f}};
    const Engine::Transform& transform = GetTransform();
    const glm::vec3 lowerOrigin = transform.TransformPoint({0.0f, 0.1f, 0.0f});
    const glm::vec3 upperOrigin = transform.TransformPoint({0.0f, m_MaxStepHeight, 0.0f});
    const float radius = CapsuleRadius();
    for (const glm::vec3& localDirection : directions)
    {
        const glm::vec3 direction = transform.TransformDirection(localDirection);
        bool slope = false;
        float height = 0.0f;
        if (FindStep(direction, lowerOrigin, upperOrigin, radius, slope, height))
        {
            // The push runs along the body's own forward axis even when a side probe found the
            // step, and m_StepSpeed counts as a distance for this step.
            m_MovementDirection += transform.TransformDirection({0.0f, height, m_StepSpeed});
            m_StepClimb += std::max(height, 0.0f);
            return;
        }
        if (slope)
        {
            return; // a slope is climbed by the motor alone
        }
    }
}

// A step is an obstacle hit by the low ray, steep enough not to be a ramp, with free space at the
// maximum step height. The caller must pass slope as false, since it is only ever set to true
// here.
bool CharacterLocomotion::FindStep(const glm::vec3& direction, const glm::vec3& lowerOrigin,
                                   const glm::vec3& upperOrigin, float radius, bool& slope, float& height) const
{
    Engine::RaycastHit lower;
    if (!Engine::Physics::Raycast(lowerOrigin, direction, radius + 0.1f, lower))
    {
        return false;
    }
    if (Engine::Math::Angle(Up, lower.Normal) < m_MinStepSlopeAngle)
    {
        slope = true;
        return false;
    }
    Engine::RaycastHit upper;
    if (Engine::Physics::Raycast(upperOrigin, direction, radius + 0.2f, upper))
    {
        return false; // taller than a step
    }
    Engine::RaycastHit top;
    const glm::vec3 topOrigin = upperOrigin + direction * (radius + 0.1f);
    // Measured from the low ray's hit, about 0.1 above the feet: a step 0.25 high gives about
    // 0.15, and StickToGround settles the rest. If no top is found the height is zero, but the
    // step still counts and gives the forward push.
    height = Engine::Physics::Raycast(topOrigin, -Up, upperOrigin.y - lowerOrigin.y, top) ? top.Point.y - lower.Point.y
                                                                                          : 0.0f;
    return true;
}

void CharacterLocomotion::UpdateRotation(bool isInputAllowed)
{
    // The body is checked here as well because Rotate can arrive outside a step, without
    // StepIsValid having run.
    if (!HasAuthority() || !m_Rigidbody)
    {
        return;
    }
    if (!isInputAllowed)
    {
        // Taking the yaw back from the body holds its present heading and discards the one asked
        // for.
        m_Yaw = Engine::Math::Yaw(m_Rigidbody->Rotation());
    }
    // Built from yaw alone, so the body is upright unless an ability changes m_LookRotation before
    // it is written below.
    m_LookRotation = Engine::Math::AngleAxis(m_Yaw, Up);
    if (CharacterAbilities* abilities = m_CharacterAbilities.Get())
    {
        abilities->UpdateRotation();
    }
    if (!IsFinite(m_LookRotation))
    {
        // A broken turn keeps the heading the body has.
        m_LookRotation = m_Rigidbody->Rotation();
        m_Yaw = Engine::Math::Yaw(m_LookRotation);
    }
    m_Rigidbody->SetRotation(m_LookRotation);
}

void CharacterLocomotion::Rotate(float yaw)
{
    if (!std::isfinite(yaw))
    {
        return;
    }
    m_Yaw = yaw;
    UpdateRotation(true);
}

// Moves the body at once but keeps throttle, gravity and pushes, so momentum carries on at the new
// place.
void CharacterLocomotion::Teleport(const glm::vec3& position)
{
    Engine::RigidBody* body = m_Rigidbody.Get();
    if (body && IsFinite(position))
    {
        body->SetPosition(position);
        // Moved along with the body so that the jump is not read as velocity next step. The draw
        // offsets are cleared because a climb begun at the old place has no meaning here.
        m_PrevPosition = position;
        m_DrawnStepOffset = 0.0f;
        m_PreviousDrawnStepOffset = 0.0f;
    }
}

// Forces add up and act as a velocity that DampExternalForce wears down: 5 added before a step of
// 0.02 moves the body 0.1 in that step, and less in the next.
void CharacterLocomotion::AddForce(const glm::vec3& force, ForceMode mode)
{
    // A force that is not finite, or that makes the sum overflow, is dropped.
    const glm::vec3 sum = m_ExternalForce + force;
    if (IsFinite(sum))
    {
        m_ExternalForce = sum;
    }
}

void CharacterLocomotion::ResetRotationPosition()
{
    m_InputVector = glm::vec2(0.0f);
    m_ExternalForce = glm::vec3(0.0f);
    m_AnimatorDeltaPosition = glm::vec3(0.0f);
    m_Velocity = glm::vec3(0.0f);
    m_Gravity = glm::vec3(0.0f);
    m_GravityAmount = 0.0f;
    m_MotorThrottle = glm::vec3(0.0f);
    m_MovementDirection = glm::vec3(0.0f);
    m_PrevPosition = glm::vec3(0.0f);
    m_AnimatorDirection = glm::vec2(0.0f);
    m_PrevMotorRotation = Engine::Math::Identity;
    m_DrawnStepOffset = 0.0f;
    m_PreviousDrawnStepOffset = 0.0f;
}

void CharacterLocomotion::UpdateAnimator(bool allowPositionalInput, bool allowRotationalInput)
{
    // The share of the remaining difference covered in this step, held between 0 and 1 so it
    // cannot overshoot. Damping 10 and a step of 0.02 give 0.2, so going from 0 towards 1 reads
    // 0.2, then 0.36.
    const float blend = std::min(1.0f, std::max(0.0f, m_DeltaTime * m_AnimatorDirectionDamping));
    m_AnimatorDirection += (m_InputVector - m_AnimatorDirection) * blend;
    // The smoothed value feeds its own next step, so a single NaN would otherwise stay for good.
    if (!std::isfinite(m_AnimatorDirection.x) || !std::isfinite(m_AnimatorDirection.y))
    {
        m_AnimatorDirection = glm::vec2(0.0f);
    }
    bool moving = false;
    if (allowPositionalInput)
    {
        // Judged by the raw input, so the flag drops as soon as input ends while the smoothed
        // direction is still fading. The squared threshold is an input length of about 0.03.
        moving = glm::dot(m_InputVector, m_InputVector) > 0.001f;
    }
    else
    {
        m_AnimatorDirection = glm::vec2(0.0f);
    }
    if (AnimatorMonitor* monitor = m_AnimatorMonitor.Get())
    {
        monitor->SetHorizontalMovementParameter(m_AnimatorDirection.x);
        monitor->SetForwardMovementParameter(m_AnimatorDirection.y);
        monitor->SetIsMovingParameter(moving);
    }
}

// Deltas add up until the next valid step uses and clears them, so several animation updates may
// fall between two steps. Without forced root motion they are ignored.
void CharacterLocomotion::OnRootMotion(const glm::vec3& delta)
{
    if (m_ForceRootMotionPosition && IsFinite(delta))
    {
        m_AnimatorDeltaPosition += delta;
    }
}
