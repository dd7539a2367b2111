/*
 * Keeps a finish point subscribed to the match end from creation to destruction, so reservations
 * do not outlast a match.
 */
#include "game/Game/FinishPoint.h"

#include "controller/Events/Events.h"
#include "kitbase/Events/EventHandler.h"

namespace
{
Kitbase::Action<Framework::GameMatchResult> EndedAction(FinishPoint* point)
{
    // Subscribing and unsubscribing both bind through here, so the two actions match.
    return Kitbase::Action<Framework::GameMatchResult>::Bind(point, &FinishPoint::OnMatchEnded, "OnMatchEnded");
}
} // namespace

void FinishPoint::OnCreate()
{
    m_IsReserved = false;
    Kitbase::EventHandler::Subscribe(Events::OnMatchEnded, EndedAction(this));
}

void FinishPoint::OnDestroy()
{
    Kitbase::EventHandler::Unsubscribe(Events::OnMatchEnded, EndedAction(this));
}

void FinishPoint::OnMatchEnded(Framework::GameMatchResult)
{
    m_IsReserved = false;
}
