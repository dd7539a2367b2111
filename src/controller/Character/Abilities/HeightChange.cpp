#include "controller/Character/Abilities/HeightChange.h"

#include "controller/Character/CharacterLocomotion.h"
#include "controller/Events/CharacterEvents.h"
#include "controller/Networking/INetworkInputBridge.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "kitbase/Events/EventHandler.h"

#include <algorithm>

bool HeightChange::HasRoomToStand() const
{
    CharacterLocomotion* locomotion = Locomotion();
    Engine::CapsuleCollider* capsule = locomotion ? locomotion->CharacterCollider() : nullptr;
    const float rise = -m_CapsuleColliderHeightAdjustment;
    if (!capsule || !(rise > 0.0f))
    {
        return true;
    }
    // The crouched capsule's top sphere swept up by what standing adds; a little thinner, so that
    // a wall the body leans on does not count as a ceiling.
    const Engine::Transform& transform = capsule->GetTransform();
    const float radius = capsule->Radius();
    const glm::vec3 up = transform.Up();
    const glm::vec3 top =
        transform.TransformPoint(capsule->Centre()) + up * std::max(capsule->Height() * 0.5f - radius, 0.0f);
    Engine::RaycastHit hit;
    return !Engine::Physics::SphereCast(top, radius * 0.9f, up, rise, hit, locomotion->CollisionLayerMask(),
                                        Engine::QueryTriggers::Ignore);
}

bool HeightChange::CanStopAbility()
{
    m_StandWhenRoom = !HasRoomToStand();
    return !m_StandWhenRoom;
}

bool HeightChange::CanInputStopAbility(const INetworkInputBridge& input)
{
    // Pressed again while waiting for room: staying down is what the player wants after all.
    for (const std::string& name : InputNames())
    {
        if (m_StandWhenRoom && input.GetButtonDown(name))
        {
            m_StandWhenRoom = false;
        }
    }
    return Ability::CanInputStopAbility(input);
}

void HeightChange::UpdateAbility()
{
    if (m_StandWhenRoom && HasRoomToStand())
    {
        m_StandWhenRoom = false;
        if (StopAbility())
        {
            return;
        }
    }
    if (CharacterLocomotion* locomotion = Locomotion())
    {
        locomotion->SetInputVector(locomotion->InputVector() * m_SpeedChangeMultiplier);
    }
}

void HeightChange::UpdateInactiveAbility()
{
    if (m_StillLow && HasRoomToStand())
    {
        m_StillLow = false;
        AnnounceHeight(-m_CapsuleColliderHeightAdjustment);
    }
}

void HeightChange::OnAbilityStarted()
{
    m_StandWhenRoom = false;
    if (m_StillLow)
    {
        m_StillLow = false; // down already
        return;
    }
    AnnounceHeight(m_CapsuleColliderHeightAdjustment);
}

void HeightChange::OnAbilityStopped()
{
    m_StandWhenRoom = false;
    if (!HasRoomToStand())
    {
        // A forced stop under a low ceiling: growing into it would push the body into the floor.
        m_StillLow = true;
        return;
    }
    // The negated value, so that a start and a stop cancel out.
    AnnounceHeight(-m_CapsuleColliderHeightAdjustment);
}

void HeightChange::AnnounceHeight(float adjustment)
{
    if (Engine::SceneObject* object = CharacterObject())
    {
        Kitbase::EventHandler::Execute(*object, CharacterEvents::OnHeightChangeAdjustHeight, adjustment);
    }
}
