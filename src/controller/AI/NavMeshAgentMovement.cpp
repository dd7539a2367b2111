/*
 * Turns a navigation agent's plan into stick input and a yaw for a character whose body only the
 * locomotion moves. SetDestination plans a path and starts the ability; UpdateAbility then brings
 * the agent to the body and lets either the link handling or FollowPath choose the input.
 * UpdatePosition trims the last steps, and UpdateAfterFrame hands the body's place back to the
 * agent. Character events keep the two together outside that loop: a landing replans from where
 * the body stands, death switches the agent off and revival switches it on again.
 */
#include "controller/AI/NavMeshAgentMovement.h"

#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/AI/Landing.h"
#include "controller/AI/LinkJump.h"
#include "controller/AI/WallProbe.h"
#include "controller/Character/Abilities/Fall.h"
#include "controller/Character/Abilities/Hang.h"
#include "controller/Character/Abilities/Jump.h"
#include "controller/Character/BaseCharacter.h"
#include "controller/Character/CharacterLocomotion.h"
#include "controller/Character/CharacterLocomotionHandler.h"
#include "controller/Events/CharacterEvents.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/SceneObject.h"
#include "kitbase/Events/EventHandler.h"

#include <algorithm>
#include <cmath>

namespace Controller::AI
{

namespace
{

using Engine::Math::Up;

// Within this squared horizontal distance of a jump link's far end an airborne bot lets go of the
// stick, so it drops onto the end instead of sailing past it.
constexpr float LinkEndReachSquared = 0.1f;
// A body within this height of a rising link's far end, and this close to it (squared, about
// 1.2 m), stands at its top.
constexpr float LinkEndHeightReach = 0.4f;
constexpr float LinkEndStandSquared = 1.44f;

// Expresses a world direction in the frame of facing as stick axes, x sideways and y forward.
// Height is dropped before normalising, so a target far above still gives a full push along the
// ground.
glm::vec2 FlatLocalDirection(const glm::quat& facing, const glm::vec3& direction)
{
    glm::vec3 local = glm::inverse(facing) * direction;
    local.y = 0.0f;
    local = Engine::Math::Normalize(local);
    return {local.x, local.z};
}

} // namespace

void NavMeshAgentMovement::OnCreated()
{
    Engine::SceneObject* object = CharacterObject();
    if (object)
    {
        m_NavigationAgent = object->GetComponent<Engine::NavMeshAgent>();
    }
    if (Engine::NavMeshAgent* agent = m_NavigationAgent.Get())
    {
        // The agent only plans; the locomotion alone moves the body.
        agent->SetAutoTraverseOffMeshLink(false);
        // With this off the agent does not follow its own simulated position, so UpdateAbility and
        // UpdateAfterFrame have to tell it where the body is.
        agent->SetUpdatePosition(false);
    }
    if (const Engine::NavMesh* mesh = Engine::NavigationSystem::Get().ActiveMesh())
    {
        // Without an active mesh the index is not set here; UpdateOffMeshLink looks it up again
        // for as long as it is negative.
        m_ManualOffMeshLinkIndex = mesh->GetAreaFromName(m_ManualOffMeshLinkName);
    }
    if (CharacterAbilities* abilities = Abilities())
    {
        m_JumpAbility = abilities->GetAbility<Jump>();
        m_FallAbility = abilities->GetAbility<Fall>();
    }
    SetListeners(true);
}

void NavMeshAgentMovement::OnDeinitialize()
{
    SetListeners(false);
}

void NavMeshAgentMovement::SetListeners(bool add)
{
    // The flag makes repeated calls harmless: a second add would otherwise deliver each event
    // twice. With no character object the flag keeps its value, since nothing was subscribed or
    // removed.
    Engine::SceneObject* object = CharacterObject();
    if (!object || add == m_Subscribed)
    {
        return;
    }
    m_Subscribed = add;
    using Kitbase::Action;
    using Kitbase::EventHandler;
    auto grounded = Action<bool>::Bind(this, &NavMeshAgentMovement::OnGrounded, "OnCharacterIsGroundedChanged");
    auto death = Action<glm::vec3, glm::vec3, Engine::SceneObject*>::Bind(
        this, &NavMeshAgentMovement::OnCharacterDeath, "OnCharacterDeath");
    auto revive = Action<>::Bind(this, &NavMeshAgentMovement::OnCharacterRevive, "OnCharacterRevive");
    auto ability = Action<Ability*, bool>::Bind(this, &NavMeshAgentMovement::OnCharacterAbilityActive,
                                                "OnCharacterAbilityActive");
    if (add)
    {
        EventHandler::Subscribe(*object, CharacterEvents::OnCharacterAbilityActive, ability);
        EventHandler::Subscribe(*object, CharacterEvents::OnCharacterIsGroundedChanged, grounded);
        EventHandler::Subscribe(*object, CharacterEvents::OnCharacterDeath, death);
        EventHandler::Subscribe(*object, CharacterEvents::OnCharacterRevive, revive);
    }
    else
    {
        EventHandler::Unsubscribe(*object, CharacterEvents::OnCharacterAbilityActive, ability);
        EventHandler::Unsubscribe(*object, CharacterEvents::OnCharacterIsGroundedChanged, grounded);
        EventHandler::Unsubscribe(*object, CharacterEvents::OnCharacterDeath, death);
        EventHandler::Unsubscribe(*object, CharacterEvents::OnCharacterRevive, revive);
    }
}

bool NavMeshAgentMovement::IsGrounded() const
{
    const CharacterLocomotion* locomotion = Locomotion();
    return locomotion && locomotion->IsGrounded();
}

bool NavMeshAgentMovement::HasArrived() const
{
    const Engine::NavMeshAgent* agent = m_NavigationAgent.Get();
    return agent && agent->RemainingDistance() <= m_ArrivedDistance;
}

bool NavMeshAgentMovement::SetDestination(const glm::vec3& target)
{
    Engine::NavMeshAgent* agent = m_NavigationAgent.Get();
    if (!agent)
    {
        return false;
    }
    // A running ability with a path only needs the new target. In the other case the agent must
    // stand on the mesh, and the ability is started after the target was accepted, so a refused
    // target starts nothing.
    if (agent->HasPath() && IsActive())
    {
        return agent->SetDestination(target);
    }
    if (agent->IsOnNavMesh() && agent->SetDestination(target))
    {
        if (CharacterAbilities* abilities = Abilities())
        {
            abilities->TryStartAbility(this);
        }
        // True means the target was accepted; whether the ability could start is not reported.
        return true;
    }
    return false;
}

glm::vec3 NavMeshAgentMovement::GetDestination() const
{
    const Engine::NavMeshAgent* agent = m_NavigationAgent.Get();
    // Without an agent the result is the origin, which a caller cannot tell from a real
    // destination there.
    return agent ? agent->Destination() : glm::vec3(0.0f);
}

bool NavMeshAgentMovement::Teleport(const glm::vec3& position)
{
    Engine::NavMeshAgent* agent = m_NavigationAgent.Get();
    // Warps the agent only; the body is not moved here.
    return agent && agent->Warp(position);
}

bool NavMeshAgentMovement::CanStartAbility()
{
    const Engine::NavMeshAgent* agent = m_NavigationAgent.Get();
    // A start while already active passes only when the ability takes multiple starts; either way
    // the agent must be on the mesh, or there is nothing to plan from.
    return (!IsActive() || CanReceiveMultipleStarts()) && agent && agent->IsOnNavMesh();
}

bool NavMeshAgentMovement::CanStopAbility()
{
    const Engine::NavMeshAgent* agent = m_NavigationAgent.Get();
    if (!agent || !agent->Enabled())
    {
        // A missing or switched-off agent, as after a death, can never arrive, so it must not hold
        // the ability active.
        return true;
    }
    if (!agent->HasPath() || agent->PathPending())
    {
        // Without a finished path the remaining distance is no proof of arrival, so the ability
        // stays on until there is one.
        return false;
    }
    return agent->RemainingDistance() <= m_ArrivedDistance;
}

void NavMeshAgentMovement::UpdateAbility()
{
    Engine::NavMeshAgent* agent = m_NavigationAgent.Get();
    CharacterLocomotion* locomotion = Locomotion();
    if (!agent || !locomotion)
    {
        return;
    }
    agent->SetUpdateRotation(false);
    // The body moved in the last step: a link it reached then is taken in this step, at 50 frames a
    // second as at 120, not a step later once a frame's update has seen it.
    agent->FollowBody(locomotion->Position());
    // Stays zero when neither branch below applies, so a stopped agent or one without a path lets
    // go of the stick.
    glm::vec2 input(0.0f);
    glm::quat facing = Engine::Math::LookRotation(locomotion->Rotation() * Engine::Math::Forward, Up);
    // UpdateOffMeshLink can end the link and return false; the path is then followed in this same
    // step, with no idle one between.
    if (agent->IsOnOffMeshLink() && UpdateOffMeshLink())
    {
        input = m_InputVector;
        // A bot faces where it jumps, as a player would; a wall's ledge is only caught face on.
        glm::vec3 toEnd = agent->CurrentOffMeshLinkData().EndPos - locomotion->Position();
        toEnd.y = 0.0f;
        glm::vec3 look = Engine::Math::Normalize(toEnd);
        if (m_WallAhead)
        {
            look = m_WallDirection;
        }
        if (m_RotationOverride == RotationOverrideMode::NavMesh && look != glm::vec3(0.0f))
        {
            const glm::quat target = Engine::Math::LookRotation(look, Up);
            // Turns by a share of the angle left, not at a fixed rate: with a rotation speed of 10
            // and a step of 0.02 s, a fifth of the remaining turn is made.
            facing = Engine::Math::Slerp(locomotion->Rotation(), target, m_RotationSpeed * locomotion->DeltaTime());
            // The input from UpdateOffMeshLink was measured against the old rotation, so its
            // direction is worked out again for the new facing. Its length is kept: a zero input,
            // meaning turn on the spot or drop, stays zero.
            input = FlatLocalDirection(facing, toEnd) * glm::length(m_InputVector);
        }
    }
    else if (agent->HasPath() && !agent->IsStopped())
    {
        FollowPath(facing, input);
    }
    // Input and yaw are stored before the base update runs, so that anything it reads of them
    // belongs to this step.
    m_InputVector = input;
    m_Rotation.y = Engine::Math::NormalizeAngle(Engine::Math::Yaw(facing));
    PathfindingMovement::UpdateAbility();
}

// Fills facing and input from the planned velocity. It relies on UpdateAbility having checked that
// agent and locomotion exist, and leaves both arguments as they came when the destination is
// practically reached.
void NavMeshAgentMovement::FollowPath(glm::quat& facing, glm::vec2& input)
{
    Engine::NavMeshAgent& agent = *m_NavigationAgent;
    CharacterLocomotion& locomotion = *Locomotion();
    glm::vec3 velocity = agent.Velocity();
    // The desired velocity is preferred once the path is ready and it is at least 0.1 long (0.01
    // squared); below that its direction means little, and the agent's current velocity serves
    // instead.
    if (!agent.PathPending() && Engine::Math::SqrMagnitude(agent.DesiredVelocity()) >= 0.01f)
    {
        velocity = agent.DesiredVelocity();
    }
    if (agent.RemainingDistance() <= 0.01f)
    {
        return;
    }
    if (velocity == glm::vec3(0.0f))
    {
        // A plan that gives no velocity yet still has a destination, so the body heads straight
        // for it instead of standing still.
        velocity = agent.Destination() - locomotion.Position();
    }
    glm::vec3 local;
    if (m_RotationOverride == RotationOverrideMode::NavMesh)
    {
        const glm::vec3 direction = Engine::Math::Normalize(velocity);
        const glm::quat target = Engine::Math::LookRotation(direction, Up);
        facing = Engine::Math::Slerp(locomotion.Rotation(), target, m_RotationSpeed * locomotion.DeltaTime());
        // Measured against the new facing, not the body's present rotation, because the input is
        // used together with the yaw taken from that facing.
        local = glm::inverse(facing) * direction;
    }
    else
    {
        local = glm::inverse(locomotion.Rotation()) * velocity;
    }
    if (Engine::Math::SqrMagnitude(local) > 1.0f)
    {
        local = Engine::Math::Normalize(local);
    }
    // The stick follows the planner's speed, so a bot brakes where the plan does: for its
    // destination, and for a link that turns back on the way there.
    const float planned = Engine::Math::Magnitude(velocity) / std::max(agent.Speed(), 0.1f);
    // With an agent speed of 4, a planned velocity of 2 gives half a stick, and 4 or more gives a
    // full one. The floor of 0.1 above keeps an agent speed of zero from dividing by zero.
    input = glm::vec2(local.x, local.z) * std::min(1.0f, planned);
}

bool NavMeshAgentMovement::IsJumpLink() const
{
    const Engine::OffMeshLinkData& link = m_NavigationAgent->CurrentOffMeshLinkData();
    // Manual links count only in the configured area; other manual links are walked like the rest
    // of the path.
    return link.Kind == Engine::NavLinkKind::JumpAcross ||
           (link.Kind == Engine::NavLinkKind::Manual && link.Area == m_ManualOffMeshLinkIndex);
}

bool NavMeshAgentMovement::ReachedLinkEnd(const CharacterLocomotion& locomotion, const Engine::OffMeshLinkData& link)
{
    const glm::vec3 position = locomotion.Position();
    const glm::vec3 toEnd = link.EndPos - position;
    // The link must rise by more than 0.4, so a body still on the near side of a short, level gap
    // is not taken for one that has crossed. For a rise of 2, a body at height 1.8 and 1.0 away
    // across passes (0.2 and 1.0 squared against 0.4 and 1.44); at the foot, 2 below the end, it
    // fails.
    return link.EndPos.y - link.StartPos.y > LinkEndHeightReach && std::abs(toEnd.y) < LinkEndHeightReach &&
           toEnd.x * toEnd.x + toEnd.z * toEnd.z < LinkEndStandSquared;
}

// Steers the body over the current link and returns true while it does, with the result in
// m_InputVector, m_WallAhead and m_WallDirection. False hands the step to FollowPath. Call it only
// while the agent is on a link.
bool NavMeshAgentMovement::UpdateOffMeshLink()
{
    Engine::NavMeshAgent& agent = *m_NavigationAgent;
    CharacterLocomotion& locomotion = *Locomotion();
    if (m_ManualOffMeshLinkIndex < 0)
    {
        if (const Engine::NavMesh* mesh = Engine::NavigationSystem::Get().ActiveMesh())
        {
            m_ManualOffMeshLinkIndex = mesh->GetAreaFromName(m_ManualOffMeshLinkName);
        }
    }
    const Engine::OffMeshLinkData& link = agent.CurrentOffMeshLinkData();
    if (IsGrounded() && ReachedLinkEnd(locomotion, link))
    {
        // Up already (a climb that ended on its top, say): the path goes on from here.
        agent.CompleteOffMeshLink();
        return false;
    }
    if (!IsJumpLink())
    {
        // A drop needs no jump, so its link is closed as soon as the body is grounded and path
        // following carries on.
        if (link.Kind == Engine::NavLinkKind::DropDown && IsGrounded())
        {
            agent.CompleteOffMeshLink();
        }
        return false;
    }
    const glm::vec3 toEnd = link.EndPos - locomotion.Position();
    // A wall to climb is faced squarely before the jump, or the hang would not catch its ledge.
    const Hang* hang = Abilities()->GetAbility<Hang>();
    m_WallAhead = link.Kind == Engine::NavLinkKind::Manual && hang &&
                  WallProbe::FindWall(locomotion.Position(), toEnd, hang->LayerMask(), m_WallDirection);
    m_InputVector = glm::vec2(0.0f);
    // In the air the stick is released within about 0.32 of the end: at 0.3 away the square is
    // 0.09 and the input stays zero, at 0.4 it is 0.16 and the bot keeps steering. On the ground
    // it pushes at any distance.
    if (toEnd.x * toEnd.x + toEnd.z * toEnd.z > LinkEndReachSquared || IsGrounded())
    {
        m_InputVector = FlatLocalDirection(locomotion.Rotation(), toEnd);
    }
    // A bot that reached the link at a run, or turned onto it, first turns to face it.
    const bool ready = m_WallAhead ? LinkJump::FacesWall(locomotion, m_WallDirection)
                                   : LinkJump::ReadyToJump(locomotion, toEnd);
    if (m_WallAhead && !ready)
    {
        // Turned on the spot: the block before a wall is small, and a bot still walking while it
        // squares up steps off it and has to jump back on.
        m_InputVector = glm::vec2(0.0f);
    }
    // A gap is always jumped; a manual link only when the setting allows it.
    const bool jump = link.Kind == Engine::NavLinkKind::JumpAcross || m_JumpAcrossManualOffMeshLink;
    // While a jump or fall is under way no new one is asked for, since this runs on every update
    // spent on the link.
    if (m_JumpAbility && jump && !m_JumpAbility->IsActive() && !(m_FallAbility && m_FallAbility->IsActive()) && ready)
    {
        Abilities()->TryStartAbility(m_JumpAbility);
    }
    return true;
}

void NavMeshAgentMovement::UpdatePosition()
{
    const Engine::NavMeshAgent* agent = m_NavigationAgent.Get();
    CharacterLocomotion* locomotion = Locomotion();
    if (!agent || !locomotion || !agent->IsOnNavMesh() || agent->RemainingDistance() >= agent->StoppingDistance())
    {
        return;
    }
    // The last steps before the destination never carry the body past it, sideways or forward.
    const glm::quat inverse = glm::inverse(locomotion->Rotation());
    // Both vectors are taken into the body's frame so that sideways and forward can be limited
    // separately.
    const glm::vec3 destination = inverse * (agent->Destination() - locomotion->Position());
    glm::vec3 movement = inverse * locomotion->MovementDirection();
    // The value takes the destination's sign as well as its size: with the destination 0.05 to the
    // left, a movement of 0.12 to the right becomes 0.05 to the left.
    if (std::abs(movement.x) > std::abs(destination.x))
    {
        movement.x = destination.x;
    }
    if (std::abs(movement.z) > std::abs(destination.z))
    {
        movement.z = destination.z;
    }
    // Height is put back from the original movement, so the trimming does not change a fall or a
    // step up.
    const float vertical = locomotion->MovementDirection().y;
    glm::vec3 world = locomotion->Rotation() * movement;
    world.y = vertical;
    locomotion->SetMovementDirection(world);
}

void NavMeshAgentMovement::UpdateAfterFrame()
{
    if (Engine::NavMeshAgent* agent = m_NavigationAgent.Get(); agent && Locomotion())
    {
        agent->SetNextPosition(Locomotion()->Position());
    }
}

// Leaves the body at the last yaw the ability chose, through the character's handler when there is
// one and directly on the locomotion otherwise.
void NavMeshAgentMovement::OnAbilityStopped()
{
    const float yaw = m_Rotation.y;
    if (BaseCharacter* character = Character())
    {
        if (::CharacterLocomotionHandler* handler = character->CharacterLocomotionHandler())
        {
            handler->Rotate(yaw);
            return;
        }
    }
    if (CharacterLocomotion* locomotion = Locomotion())
    {
        locomotion->Rotate(yaw);
    }
}

void NavMeshAgentMovement::OnGrounded(bool grounded)
{
    if (Landing::OnGroundedChanged(Abilities(), grounded))
    {
        OnLanded();
    }
}

void NavMeshAgentMovement::OnCharacterAbilityActive(Ability* ability, bool active)
{
    if (Landing::OnAbilityActive(ability, active))
    {
        OnLanded();
    }
}

// Replans from the place where the body came down. The link is settled first, then the destination
// is saved, and only then is the agent warped, because the warp may change the destination.
void NavMeshAgentMovement::OnLanded()
{
    Engine::NavMeshAgent* agent = m_NavigationAgent.Get();
    CharacterLocomotion* locomotion = Locomotion();
    if (!agent || !agent->Enabled() || !locomotion)
    {
        return;
    }
    // A gap or a drop ends with the landing; a wall once the body stands at its top.
    if (agent->IsOnOffMeshLink() && (agent->CurrentOffMeshLinkData().Kind != Engine::NavLinkKind::Manual ||
                                     ReachedLinkEnd(*locomotion, agent->CurrentOffMeshLinkData())))
    {
        agent->CompleteOffMeshLink();
    }
    const glm::vec3 destination = agent->Destination();
    agent->Warp(locomotion->Position());
    // The saved target is set again only if the warp altered it by 0.00001 or more (1e-10
    // squared), which spares an intact plan a new request; off the mesh there is nothing to plan
    // from.
    if (Engine::Math::SqrMagnitude(agent->Destination() - destination) >= 1e-10f && agent->IsOnNavMesh())
    {
        agent->SetDestination(destination);
    }
}

void NavMeshAgentMovement::OnCharacterDeath(glm::vec3, glm::vec3, Engine::SceneObject*)
{
    if (Engine::NavMeshAgent* agent = m_NavigationAgent.Get())
    {
        // Read before the next line switches it off, or revival would restore the wrong value.
        m_UpdateRotation = agent->UpdateRotation();
        agent->SetUpdateRotation(false);
        // While disabled, the agent is left alone by OnLanded, and CanStopAbility lets the
        // movement end.
        agent->SetEnabled(false);
    }
}

void NavMeshAgentMovement::OnCharacterRevive()
{
    Engine::NavMeshAgent* agent = m_NavigationAgent.Get();
    CharacterLocomotion* locomotion = Locomotion();
    if (!agent || !locomotion)
    {
        return;
    }
    // The body may revive far from where it died, so the agent is moved there before it is
    // switched on again.
    agent->Warp(locomotion->Position());
    if (agent->IsOnOffMeshLink())
    {
        // A link still held after the warp belongs to the life before and must not steer the
        // revived body.
        agent->DeactivateCurrentOffMeshLink();
    }
    agent->SetUpdateRotation(m_UpdateRotation);
    agent->SetEnabled(true);
}

} // namespace Controller::AI
