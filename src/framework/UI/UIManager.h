#pragma once
// The root of the user interface: switches between the menu and the in-match screens as the match
// events arrive, hands out the shared pieces (menu window, coin counter, load screen, fake chat) and
// shakes a widget to say "no".

#include "controller/Events/GameFinish.h"
#include "engine/core/Ref.h"
#include "controller/Events/GameMatchResult.h"
#include "kitbase/Singletons/Singleton.h"

namespace Engine
{
class SceneObject;
class Transform;
} // namespace Engine

namespace Framework::Maps
{
class LoadScreen;
}

namespace Framework::Chatting
{
class FakeChat;
}

namespace Framework::UI
{
class UIMenuWindow;
class UICoins;
} // namespace Framework::UI

namespace Framework::UI::Shop
{
class UIShopWindow;
}

namespace Framework
{

class UIManager final : public Kitbase::Singleton<UIManager>
{
public:
    // The screens it switches; any may be absent.
    struct Screens
    {
        Engine::SceneObject* Input = nullptr;  // the on-screen input controls
        Engine::SceneObject* GameUI = nullptr; // the in-match screens
        Engine::SceneObject* MenuUI = nullptr; // the menu screens
        Maps::LoadScreen* LoadScreen = nullptr;
        UI::UIMenuWindow* MenuWindow = nullptr;
        UI::UICoins* CoinsUI = nullptr;
        Chatting::FakeChat* FakeChat = nullptr;
        UI::Shop::UIShopWindow* ShopWindow = nullptr;
    };

    UIManager() = default;
    explicit UIManager(const Screens& screens);

    Maps::LoadScreen* LoadScreen() const { return m_LoadScreen.Get(); }
    UI::UIMenuWindow* MenuWindow() const { return m_MenuWindow.Get(); }
    UI::UICoins* CoinsUI() const { return m_CoinsUI.Get(); }
    UI::Shop::UIShopWindow* ShopWindow() const { return m_ShopWindow.Get(); }
    Chatting::FakeChat* FakeChat() const;
    Engine::SceneObject* Input() const { return m_Input.Get(); }
    Engine::SceneObject* GameUI() const { return m_GameUI.Get(); }
    Engine::SceneObject* MenuUI() const { return m_MenuUI.Get(); }

    // Shakes target about the screen's normal for half a second, ending unturned; a shake still
    // running on it is brought to its end first.
    static void DoShake(Engine::Transform& target);

    void OnMatchWillStart();
    void OnMatchStarted();
    void OnMatchEnded(GameMatchResult result);
    void OnMatchPaused(bool isPaused) {}
    void OnGameFinished(GameFinish finishType) {}

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    // A finger on the screen brings the touch controls for the rest of the run.
    void OnUpdate() override;

private:
    void Listen(bool on);
    static void SetShown(const Engine::Ref<Engine::SceneObject>& object, bool shown);
    void ShowMenuWindow();

    Engine::Ref<Engine::SceneObject> m_Input;
    Engine::Ref<Engine::SceneObject> m_GameUI;
    Engine::Ref<Engine::SceneObject> m_MenuUI;
    Engine::Ref<Maps::LoadScreen> m_LoadScreen;
    Engine::Ref<UI::UIMenuWindow> m_MenuWindow;
    Engine::Ref<UI::UICoins> m_CoinsUI;
    Engine::Ref<Chatting::FakeChat> m_FakeChat;
    Engine::Ref<UI::Shop::UIShopWindow> m_ShopWindow;
};

} // namespace Framework
