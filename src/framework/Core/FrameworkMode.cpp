/*
 * Ties a mode to the match events from OnCreate to OnDestroy.
 */
#include "framework/Core/FrameworkMode.h"

#include "controller/Events/Events.h"
#include "kitbase/Events/EventHandler.h"

namespace Framework
{
namespace
{
// Builds the same binding for subscribing and unsubscribing, so that the second can match the
// first.
Kitbase::Action<> StartedAction(FrameworkMode* mode)
{
    return Kitbase::Action<>::Bind(mode, &FrameworkMode::OnMatchStarted, "OnMatchStarted");
}
} // namespace

void FrameworkMode::OnCreate()
{
    Kitbase::EventHandler::Subscribe(Events::OnMatchStarted, StartedAction(this));
}

void FrameworkMode::OnDestroy()
{
    Kitbase::EventHandler::Unsubscribe(Events::OnMatchStarted, StartedAction(this));
}

void FrameworkMode::OnGameEnd(GameFinish type)
{
    Kitbase::EventHandler::Execute(Events::OnGameFinished, type);
    Kitbase::EventHandler::Execute(Events::OnMatchPaused, true);
    // Set last: handlers of both events above still see IsFinished() return false.
    m_IsFinished = true;
}

} // namespace Framework
