/*
 * Switches the in-match screens, the menu screens and the input controls as match events arrive.
 * Listen ties the handlers to the manager's life, from OnCreate to OnDestroy. A match passes
 * through OnMatchWillStart, which hides the menu screens, OnMatchStarted, which brings up the
 * controls and in-match screens, and OnMatchEnded, which reverses both. Pieces are held as Refs
 * and looked up at each use, so an absent one is passed over.
 */
#include "framework/UI/UIManager.h"

#include "controller/Events/Events.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/tweens/Tweens.h"
#include "framework/Chatting/FakeChat.h"
#include "framework/Maps/LoadScreen.h"
#include "framework/UI/Input/UITouchControls.h"
#include "framework/UI/Shop/UIShopWindow.h"
#include "framework/UI/UICoins.h"
#include "framework/UI/Windows/UIMenuWindow.h"
#include "kitbase/Events/EventHandler.h"

namespace Framework
{

UIManager::UIManager(const Screens& screens)
    : m_Input(screens.Input), m_GameUI(screens.GameUI), m_MenuUI(screens.MenuUI), m_LoadScreen(screens.LoadScreen),
      m_MenuWindow(screens.MenuWindow), m_CoinsUI(screens.CoinsUI), m_FakeChat(screens.FakeChat),
      m_ShopWindow(screens.ShopWindow)
{
}

Chatting::FakeChat* UIManager::FakeChat() const
{
    return m_FakeChat.Get();
}

void UIManager::OnCreate()
{
    Singleton::OnCreate();
    SetShown(m_GameUI, false);
    Listen(true);
}

void UIManager::OnStart()
{
    SetShown(m_Input, false);
    ShowMenuWindow();
}

void UIManager::OnUpdate()
{
    const Engine::Input* input = Engine::Input::Find();
    // Only a held touch goes further; a held mouse button does not bring up the touch controls.
    if (!input || !input->Pointer().Held || !input->Pointer().Touch)
    {
        return;
    }
    Engine::SceneObject* controls = m_Input.Get();
    // The AlwaysShown test lets the switch happen once, though this runs on every frame the finger
    // is down.
    if (UI::UITouchControls* touch = controls ? controls->GetComponent<UI::UITouchControls>() : nullptr;
        touch && !touch->AlwaysShown())
    {
        touch->SetAlwaysShown(true);
    }
}

void UIManager::OnDestroy()
{
    Singleton::OnDestroy();
    Listen(false);
}

// Both branches use the same five bindings, so each subscription has its matching removal. An
// event added to one branch must be added to the other, or a destroyed manager would stay
// subscribed.
void UIManager::Listen(bool on)
{
    using Kitbase::Action;
    using Kitbase::EventHandler;
    auto willStart = Action<>::Bind(this, &UIManager::OnMatchWillStart, "OnMatchWillStart");
    auto started = Action<>::Bind(this, &UIManager::OnMatchStarted, "OnMatchStarted");
    auto ended = Action<GameMatchResult>::Bind(this, &UIManager::OnMatchEnded, "OnMatchEnded");
    auto paused = Action<bool>::Bind(this, &UIManager::OnMatchPaused, "OnMatchPaused");
    auto finished = Action<GameFinish>::Bind(this, &UIManager::OnGameFinished, "OnGameFinished");
    if (on)
    {
        EventHandler::Subscribe(Events::OnMatchWillStart, willStart);
        EventHandler::Subscribe(Events::OnMatchStarted, started);
        EventHandler::Subscribe(Events::OnMatchEnded, ended);
        EventHandler::Subscribe(Events::OnMatchPaused, paused);
        EventHandler::Subscribe(Events::OnGameFinished, finished);
    }
    else
    {
        EventHandler::Unsubscribe(Events::OnMatchWillStart, willStart);
        EventHandler::Unsubscribe(Events::OnMatchStarted, started);
        EventHandler::Unsubscribe(Events::OnMatchEnded, ended);
        EventHandler::Unsubscribe(Events::OnMatchPaused, paused);
        EventHandler::Unsubscribe(Events::OnGameFinished, finished);
    }
}

void UIManager::SetShown(const Engine::Ref<Engine::SceneObject>& object, bool shown)
{
    if (Engine::SceneObject* found = object.Get())
    {
        found->SetActive(shown);
    }
}

void UIManager::ShowMenuWindow()
{
    if (UI::UIMenuWindow* menu = m_MenuWindow.Get())
    {
        menu->Show(false);
    }
}

// From here until OnMatchStarted this class shows neither the menu nor the in-match screens.
void UIManager::OnMatchWillStart()
{
    SetShown(m_MenuUI, false);
}

void UIManager::OnMatchStarted()
{
    if (UI::UIMenuWindow* menu = m_MenuWindow.Get())
    {
        // OnMatchWillStart only deactivated the menu screens; the window itself is closed here, so
        // that OnMatchEnded can open it anew.
        menu->Hide(false);
    }
    SetShown(m_Input, true);
    SetShown(m_GameUI, true);
}

// The result is ignored: every outcome leads back to the menu.
void UIManager::OnMatchEnded(GameMatchResult)
{
    SetShown(m_GameUI, false);
    // Undoes the hiding done in OnMatchWillStart, before the window is asked to show.
    SetShown(m_MenuUI, true);
    SetShown(m_Input, false);
    ShowMenuWindow();
}

void UIManager::DoShake(Engine::Transform& target)
{
    // Comes before the new shake, so that repeated calls do not build on a half-turned rotation.
    Engine::Tweens::KillTweensOf(target, true);
    Engine::ShakeSettings shake;
    shake.Duration = 0.5f;
    // Set on all three axes, but ZOnly below confines the turn to z.
    shake.Strength = glm::vec3(75.0f);
    shake.Vibrato = 10;
    shake.Randomness = 25.0f;
    shake.FadeOut = true;
    shake.EndAtIdentity = true;
    shake.ZOnly = true;
    Engine::Tweens::ShakeLocalRotation(target, shake);
}

} // namespace Framework
