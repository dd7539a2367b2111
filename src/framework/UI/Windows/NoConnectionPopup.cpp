/*
 * Shows a notice and stops game time when the monetization manager reports a lost connection, then
 * checks the network on each update while open and undoes both once it is back. Show and Hide keep
 * the flag, the active state and the time scale in step.
 */
#include "framework/UI/Windows/NoConnectionPopup.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/time/Time.h"
#include "monetization/MonetizationManager.h"

namespace Framework::UI
{

namespace
{
Kitbase::Action<> LostAction(NoConnectionPopup* popup)
{
    return Kitbase::Action<>::Bind(popup, &NoConnectionPopup::OnLostConnection, "OnLostConnection");
}
} // namespace

void NoConnectionPopup::OnCreate()
{
    m_IsOpened = true;
    if (Engine::RectTransform* rect = GetComponent<Engine::RectTransform>())
    {
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    // The subscription lasts until OnDestroy, so the popup hears the event while hidden.
    Monetization::MonetizationManager::OnLostConnection().AddListener(LostAction(this));
    Hide();
    Engine::Transform* parent = GetTransform().Parent();
    // With a parent, the parent's object is marked, so the popup keeps its place under it.
    Engine::Runtime::Current().MarkSurviveSceneChanges(parent ? parent->Owner() : Owner());
}

void NoConnectionPopup::OnDestroy()
{
    Monetization::MonetizationManager::OnLostConnection().RemoveListener(LostAction(this));
}

void NoConnectionPopup::Show()
{
    m_IsOpened = true;
    Owner().SetActive(true);
    Engine::Time::SetTimeScale(0.0f);
}

void NoConnectionPopup::Hide()
{
    m_IsOpened = false;
    Owner().SetActive(false);
    // Sets 1 outright; a different scale in force before Show is not restored.
    Engine::Time::SetTimeScale(1.0f);
}

void NoConnectionPopup::OnLostConnection()
{
    Show();
}

void NoConnectionPopup::OnUpdate()
{
    if (m_IsOpened && IsConnectedToNetwork())
    {
        Hide();
    }
}

bool NoConnectionPopup::IsConnectedToNetwork()
{
    return Monetization::MonetizationManager::IsConnectedToNetwork();
}

} // namespace Framework::UI
