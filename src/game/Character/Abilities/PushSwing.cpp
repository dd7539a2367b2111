/*
 * Tracks one swing through a fixed order: Begin arms the hit, the push point uses it up and arms
 * the end point, and the end point schedules the stop. Points arriving out of order or while the
 * ability is inactive are ignored. The owner polls IsOver and calls End when it stops.
 */
#include "game/Character/Abilities/PushSwing.h"

#include "controller/Character/Abilities/Fall.h"
#include "controller/Character/Abilities/HeightChange.h"
#include "controller/Character/Abilities/Jump.h"
#include "controller/Events/Events.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "kitbase/Events/EventHandler.h"

bool PushSwing::BlocksStart(Ability* startingAbility)
{
    return dynamic_cast<Fall*>(startingAbility) || dynamic_cast<HeightChange*>(startingAbility);
}

bool PushSwing::IsStoppedBy(Ability* activeAbility)
{
    return dynamic_cast<Fall*>(activeAbility) || dynamic_cast<Jump*>(activeAbility);
}

void PushSwing::Listen(Engine::SceneObject* object, bool add, const Kitbase::Action<>& pushPoint,
                       const Kitbase::Action<>& endPoint)
{
    // Repeating the same request changes nothing, so handlers are not subscribed twice; without an
    // object the flag stays as it was.
    if (!object || add == m_Subscribed)
    {
        return;
    }
    m_Subscribed = add;
    if (add)
    {
        Kitbase::EventHandler::Subscribe(*object, Events::OnAnimatorPushStart, pushPoint);
        Kitbase::EventHandler::Subscribe(*object, Events::OnAnimatorPushComplete, endPoint);
    }
    else
    {
        Kitbase::EventHandler::Unsubscribe(*object, Events::OnAnimatorPushStart, pushPoint);
        Kitbase::EventHandler::Unsubscribe(*object, Events::OnAnimatorPushComplete, endPoint);
    }
}

void PushSwing::Begin()
{
    m_WaitForHit = true;
    m_WaitForComplete = false;
    m_StopFrame = -1;
    m_StartTime = Engine::Time::Now();
}

void PushSwing::OnEndPoint(bool active)
{
    if (!active || !m_WaitForComplete)
    {
        return;
    }
    m_WaitForComplete = false;
    // An end point on frame 100 makes the swing over from frame 101.
    m_StopFrame = Engine::Time::FrameCount() + 1;
}

bool PushSwing::IsOver() const
{
    const bool due = m_StopFrame >= 0 && Engine::Time::FrameCount() >= m_StopFrame;
    // The time limit needs no event: a swing begun at 5.0 is over once the clock passes 7.0.
    return due || Engine::Time::Now() > m_StartTime + MaxSeconds;
}

void PushSwing::End()
{
    m_WaitForHit = false;
    m_WaitForComplete = false;
    m_StopFrame = -1;
}
