/*
 * Switches two objects so that one stands for a win and the other for any other result. It follows
 * the finish event from create to destroy.
 */
#include "framework/UI/Windows/UIOutcomeLook.h"

#include "controller/Events/Events.h"
#include "engine/scene/SceneObject.h"
#include "kitbase/Events/EventHandler.h"

namespace Framework::UI::Windows
{
namespace
{
Kitbase::Action<GameFinish> FinishedAction(UIOutcomeLook* look)
{
    return Kitbase::Action<GameFinish>::Bind(look, &UIOutcomeLook::OnGameFinished, "OnGameFinished");
}
} // namespace

void UIOutcomeLook::OnCreate()
{
    Kitbase::EventHandler::Subscribe(Events::OnGameFinished, FinishedAction(this));
}

void UIOutcomeLook::OnDestroy()
{
    Kitbase::EventHandler::Unsubscribe(Events::OnGameFinished, FinishedAction(this));
}

void UIOutcomeLook::OnGameFinished(GameFinish finishType)
{
    // Either object may be missing; the other is still switched.
    if (Engine::SceneObject* win = m_Win.Get())
    {
        win->SetActive(finishType == GameFinish::Win);
    }
    if (Engine::SceneObject* lose = m_Lose.Get())
    {
        lose->SetActive(finishType != GameFinish::Win);
    }
}

} // namespace Framework::UI::Windows
