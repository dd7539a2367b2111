#include "game/AI/PlayerAutopilot.h"

#include "controller/AI/Landing.h"
#include "controller/AI/LinkJump.h"
#include "controller/AI/WallProbe.h"
#include "controller/Camera/CameraController.h"
#include "controller/Camera/FirstPerson.h"
#include "controller/Camera/ThirdPerson.h"
#include "controller/Character/Abilities/CharacterAbilities.h"
#include "controller/Character/Abilities/Hang.h"
#include "controller/Character/Abilities/Jump.h"
#include "controller/Character/CharacterLocomotion.h"
#include "controller/Character/ILookSource.h"
#include "controller/Character/MovementTypes/FirstPerson.h"
#include "controller/Character/PlayerCharacter.h"
#include "controller/Character/PlayerLocomotionHandler.h"
#include "controller/Events/CharacterEvents.h"
#include "controller/Traits/CharacterHealth.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/input/ScriptedInput.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "framework/Maps/MapManager.h"
#include "game/Game/FinishPoint.h"
#include "game/Maps/LavaMap.h"
#include "game/Templates/BotBrainSettings.h"
#include "game/Templates/CharacterTuning.h"
#include "kitbase/Events/EventHandler.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

using Engine::Math::Up;

// How often the plan is made again from where the body is.
constexpr float ReplanInterval = 0.5f;
// Close enough to the finish point to stop running.
constexpr float GoalReach = 0.6f;
// Fastest turn the look stick is worked at in first person, degrees per second of game time.
constexpr float MaxLookSpeed = 1440.0f;
// Within this horizontal distance of a jump link's far end an airborne player lets go of the stick.
constexpr float LinkEndReach = 0.32f;
// A corner this close that turns more than about 45 degrees from the facing is run at this stick.
constexpr float SharpTurnCosine = 0.7f;
constexpr float SharpTurnDistance = 2.5f;
constexpr float SharpTurnStrength = 0.35f;
// The stick eases while the player turns square to a wall.
constexpr float WallTurnStrength = 0.2f;

Kitbase::Action<bool> GroundedAction(PlayerAutopilot* self, void (PlayerAutopilot::*method)(bool))
{
    return Kitbase::Action<bool>::Bind(self, method, "OnCharacterIsGroundedChanged");
}

Kitbase::Action<Ability*, bool> AbilityAction(PlayerAutopilot* self, void (PlayerAutopilot::*method)(Ability*, bool))
{
    return Kitbase::Action<Ability*, bool>::Bind(self, method, "OnCharacterAbilityActive");
}

glm::vec3 Flat(glm::vec3 v)
{
    v.y = 0.0f;
    return Engine::Math::Normalize(v);
}

} // namespace

PlayerAutopilot& PlayerAutopilot::Attach(PlayerCharacter& player, Engine::ScriptedInput& script,
                                         std::shared_ptr<bool> handedBack)
{
    Engine::SceneObject& object = player.Owner();
    if (!object.GetComponent<Engine::NavMeshAgent>())
    {
        Engine::NavMeshAgent& agent = object.AddComponent<Engine::NavMeshAgent>();
        BotBrainSettings::Find().ConfigureAgent(agent, CharacterTuning::Find(CharacterTuning::PlayerPath));
        agent.SetAutoTraverseOffMeshLink(false);
        agent.SetUpdatePosition(false);
        agent.SetUpdateRotation(false);
    }
    return object.AddComponent<PlayerAutopilot>(script, std::move(handedBack));
}

void PlayerAutopilot::OnCreate()
{
    m_Player = GetComponent<PlayerCharacter>();
    m_Agent = GetComponent<Engine::NavMeshAgent>();
    m_Handler = GetComponent<PlayerLocomotionHandler>();
    Kitbase::EventHandler::Subscribe(Owner(), CharacterEvents::OnCharacterIsGroundedChanged,
                                     GroundedAction(this, &PlayerAutopilot::OnGrounded));
    Kitbase::EventHandler::Subscribe(Owner(), CharacterEvents::OnCharacterAbilityActive,
                                     AbilityAction(this, &PlayerAutopilot::OnAbilityActive));
}

void PlayerAutopilot::OnDestroy()
{
    Kitbase::EventHandler::Unsubscribe(Owner(), CharacterEvents::OnCharacterIsGroundedChanged,
                                       GroundedAction(this, &PlayerAutopilot::OnGrounded));
    Kitbase::EventHandler::Unsubscribe(Owner(), CharacterEvents::OnCharacterAbilityActive,
                                       AbilityAction(this, &PlayerAutopilot::OnAbilityActive));
    if (m_Driving)
    {
        m_Script->Reset();
    }
}

bool PlayerAutopilot::ChooseGoal()
{
    const Framework::MapManager* maps = Framework::MapManager::Instance();
    const auto* map = maps ? dynamic_cast<const LavaMap*>(maps->CurrentMap()) : nullptr;
    if (!map || map->FinishPoints().empty())
    {
        return false;
    }
    const auto& points = map->FinishPoints();
    const int index = Engine::Runtime::Current().GetRandom().Range(0, static_cast<int>(points.size()));
    m_Goal = points[static_cast<size_t>(index)].Get();
    return m_Goal.Get() != nullptr;
}

void PlayerAutopilot::ChooseView()
{
    m_ViewChosen = true;
    // The autopilot plays in first person, where the stick runs relative to the body and the look
    // turns it at once: in third person the body swings round to the stick too slowly to keep to
    // narrow ledges at a sprint.
    if (!Controller::Camera::CameraController::HasInstance())
    {
        return;
    }
    Controller::Camera::CameraController* rig = Controller::Camera::CameraController::Instance();
    if (rig && dynamic_cast<Controller::Camera::ThirdPerson*>(rig->ViewType()))
    {
        rig->SetViewType<Controller::Camera::FirstPerson>();
        m_SwitchedView = true;
    }
}

void PlayerAutopilot::HandBack()
{
    if (m_SwitchedView && Controller::Camera::CameraController::HasInstance())
    {
        // The person gets the view they had.
        if (Controller::Camera::CameraController* rig = Controller::Camera::CameraController::Instance())
        {
            rig->SetViewType<Controller::Camera::ThirdPerson>();
        }
    }
    m_Driving = false;
    *m_HandedBack = true;
    m_Script->Reset();
    if (Engine::NavMeshAgent* agent = m_Agent.Get())
    {
        agent->ResetPath();
    }
}

void PlayerAutopilot::OnUpdate()
{
    if (!m_Driving)
    {
        return;
    }
    if (m_HandedBack)
    {
        const Engine::Input* input = Engine::Input::Find();
        if (input && input->AnyDeviceHeld())
        {
            HandBack();
            return;
        }
    }
    PlayerCharacter* player = m_Player.Get();
    const CharacterHealth* health = player ? player->Health() : nullptr;
    if (!player || !health || !health->IsAlive() || !player->CharacterLocomotion() || (!m_Goal && !ChooseGoal()))
    {
        m_Script->Reset();
        return;
    }
    if (!m_ViewChosen)
    {
        ChooseView();
    }
    bool jump = false;
    float strength = 1.0f;
    const glm::vec3 direction = Steer(jump, strength);
    Drive(direction * strength, jump);
}

glm::vec3 PlayerAutopilot::Steer(bool& jump, float& strength)
{
    strength = 1.0f;
    Engine::NavMeshAgent* agent = m_Agent.Get();
    CharacterLocomotion& locomotion = *m_Player->CharacterLocomotion();
    const CharacterAbilities* abilities = m_Player->CharacterAbilities();
    if (!agent || (abilities && abilities->IsAbilityActive<Hang>()))
    {
        return glm::vec3(0.0f); // the climb moves the body and faces it to the wall
    }
    const glm::vec3 position = locomotion.Position();
    const glm::vec3 goal = m_Goal->GetTransform().Position();
    const glm::vec3 toGoal = goal - position;
    if (toGoal.x * toGoal.x + toGoal.z * toGoal.z < GoalReach * GoalReach && std::abs(toGoal.y) < 1.0f)
    {
        return glm::vec3(0.0f);
    }
    // A link the last step reached is taken now, not once the frame's own update has seen it.
    agent->FollowBody(position);
    const float now = Engine::Time::Now();
    if (!agent->IsOnOffMeshLink() && (now >= m_NextReplan || !agent->HasPath()))
    {
        agent->SetDestination(goal);
        m_NextReplan = now + ReplanInterval;
    }
    if (agent->IsOnOffMeshLink())
    {
        const Engine::OffMeshLinkData& link = agent->CurrentOffMeshLinkData();
        if (link.Kind == Engine::NavLinkKind::DropDown)
        {
            if (locomotion.IsGrounded())
            {
                agent->CompleteOffMeshLink();
            }
        }
        else
        {
            // A gap or a wall: run at the far end and jump, as a player would.
            const glm::vec3 toEnd = link.EndPos - position;
            // A wall is faced squarely first, or the hang would not catch its ledge.
            glm::vec3 into;
            const Hang* hang = abilities ? abilities->GetAbility<Hang>() : nullptr;
            if (link.Kind == Engine::NavLinkKind::Manual && hang &&
                Controller::AI::WallProbe::FindWall(position, toEnd, hang->LayerMask(), into))
            {
                const bool square = Controller::AI::LinkJump::FacesWall(locomotion, into);
                jump = locomotion.IsGrounded() && square && !(abilities->IsAbilityActive<Jump>());
                strength = square ? 1.0f : WallTurnStrength;
                return into;
            }
            const bool close = toEnd.x * toEnd.x + toEnd.z * toEnd.z <= LinkEndReach * LinkEndReach;
            const bool busy = abilities && (abilities->IsAbilityActive<Jump>());
            jump = locomotion.IsGrounded() && !busy && Controller::AI::LinkJump::ReadyToJump(locomotion, toEnd);
            return close && !locomotion.IsGrounded() ? glm::vec3(0.0f) : Flat(toEnd);
        }
    }
    if (!agent->HasPath() || agent->RemainingDistance() <= 0.01f)
    {
        return glm::vec3(0.0f);
    }
    glm::vec3 velocity = agent->DesiredVelocity();
    if (Engine::Math::SqrMagnitude(velocity) < 0.01f)
    {
        velocity = agent->SteeringTarget() - position;
    }
    // The stick follows the planned speed; and a turn too sharp to run round is taken slowly, as
    // the body only turns so fast and would circle the corner instead.
    strength = std::min(1.0f, Engine::Math::Magnitude(agent->DesiredVelocity()) / std::max(agent->Speed(), 0.1f));
    const glm::vec3 forward = Flat(locomotion.Rotation() * Engine::Math::Forward);
    const std::vector<glm::vec3>& corners = agent->Corners();
    const float cornerDistance = corners.empty() ? 0.0f : std::hypot(corners[0].x - position.x, corners[0].z - position.z);
    if (glm::dot(forward, Flat(velocity)) < SharpTurnCosine && cornerDistance < SharpTurnDistance)
    {
        strength = std::min(strength, SharpTurnStrength);
    }
    // Slow before a corner where the way turns sharply, not after it: the body needs the room.
    if (corners.size() >= 2 && cornerDistance < SharpTurnDistance &&
        glm::dot(forward, Flat(corners[1] - corners[0])) < SharpTurnCosine)
    {
        strength = std::min(strength, std::max(SharpTurnStrength, cornerDistance / SharpTurnDistance));
    }
    return Flat(velocity);
}

void PlayerAutopilot::Drive(const glm::vec3& direction, bool jump)
{
    CharacterLocomotion& locomotion = *m_Player->CharacterLocomotion();
    float horizontal = 0.0f;
    float forward = 0.0f;
    float look = 0.0f;
    if (direction != glm::vec3(0.0f))
    {
        glm::quat frame = locomotion.Rotation();
        const bool firstPerson =
            dynamic_cast<const Controller::Character::MovementTypes::FirstPerson*>(locomotion.MovementType()) != nullptr;
        if (firstPerson)
        {
            // First person runs relative to the body: turn it with the look stick as well. The body
            // turns only at physics steps, so the look already read but not yet stepped is part of
            // where it faces; without it a frame rate with two frames a step turns twice as far.
            const PlayerLocomotionHandler* handler = m_Handler.Get();
            const float heading = Engine::Math::Yaw(frame) + (handler ? handler->PendingYaw() : 0.0f);
            const float yaw =
                Engine::Math::DeltaAngle(heading, Engine::Math::Yaw(Engine::Math::LookRotation(direction, Up)));
            const float most = MaxLookSpeed * Engine::Time::DeltaTime();
            look = std::clamp(yaw, -most, most);
        }
        else if (ILookSource* view = locomotion.LookSource(); view && view->SceneObject())
        {
            // Third person runs relative to the camera.
            frame = view->SceneObject()->GetTransform().Rotation();
        }
        const glm::vec3 local = glm::inverse(frame) * direction;
        const glm::vec3 stick = Engine::Math::Normalize(glm::vec3(local.x, 0.0f, local.z)) *
                                Engine::Math::Magnitude(direction);
        horizontal = stick.x;
        forward = stick.z;
    }
    m_Script->SetAxis("Horizontal", horizontal);
    m_Script->SetAxis("Vertical", forward);
    m_Script->SetAxis("Mouse X", look);
    if (Engine::Math::Magnitude(direction) > 0.5f)
    {
        m_Script->Press("Sprint");
    }
    else
    {
        m_Script->Release("Sprint");
    }
    if (jump)
    {
        m_Script->Tap("Jump");
    }
}

void PlayerAutopilot::OnAfterFrame()
{
    Engine::NavMeshAgent* agent = m_Agent.Get();
    const PlayerCharacter* player = m_Player.Get();
    if (m_Driving && agent && player && player->CharacterLocomotion())
    {
        agent->SetNextPosition(player->CharacterLocomotion()->Position());
    }
}

void PlayerAutopilot::OnGrounded(bool grounded)
{
    const PlayerCharacter* player = m_Player.Get();
    if (Controller::AI::Landing::OnGroundedChanged(player ? player->CharacterAbilities() : nullptr, grounded))
    {
        OnLanded();
    }
}

void PlayerAutopilot::OnAbilityActive(Ability* ability, bool active)
{
    if (Controller::AI::Landing::OnAbilityActive(ability, active))
    {
        OnLanded();
    }
}

void PlayerAutopilot::OnLanded()
{
    Engine::NavMeshAgent* agent = m_Agent.Get();
    const PlayerCharacter* player = m_Player.Get();
    if (!m_Driving || !agent || !player || !player->CharacterLocomotion())
    {
        return;
    }
    // Landed: the plan starts again from where the body came down.
    if (agent->IsOnOffMeshLink() && agent->CurrentOffMeshLinkData().Kind != Engine::NavLinkKind::Manual)
    {
        agent->CompleteOffMeshLink();
    }
    agent->Warp(player->CharacterLocomotion()->Position());
    m_NextReplan = 0.0f;
}
