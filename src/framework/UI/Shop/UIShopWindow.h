#pragma once
// The shop: a full-screen window of pages (tabs) where the player browses the skins, buys them
// with coins and chooses the one to wear. Closing it lets go of what the shop alone held.

#include "engine/core/Ref.h"
#include "engine/ui/UIListenerList.h"
#include "framework/UI/Shop/ShopPage.h"
#include "framework/UI/Windows/UIBaseWindow.h"

#include <map>

namespace Engine
{
class SceneObject;
class Transform;
} // namespace Engine

namespace Framework::UI
{
class UICoins;
}

namespace Framework::UI::Shop
{

class UIPreviewBuyButton;
class UIShopPage;

class UIShopWindow : public UIBaseWindow
{
public:
    UIShopWindow() = default;
    // container: the parent of the shown skin model; coins: the shop's own counter, shaken with
    // the rest when a purchase is refused (may be absent).
    UIShopWindow(Engine::Transform* playerSkinContainer, UIPreviewBuyButton* previewBuyButton, UICoins* coins = nullptr);

    Engine::Transform* PlayerSkinContainer() const;
    Engine::UIListenerList<ShopPage>& OnPageChanged() { return m_OnPageChanged; }
    UIShopPage* CurrentPage() const { return m_CurrentPage.Get(); }
    UIPreviewBuyButton* PreviewBuyButton() const { return m_PreviewBuyButton.Get(); }
    UICoins* CoinsUI() const { return m_Coins.Get(); }
    // The page registered for a kind, or nullptr.
    UIShopPage* FindPage(ShopPage page) const;

    // Opens the shop (when closed) on page; a kind with no page hides every page and keeps the
    // current one. The page buttons hear of it every time.
    void SetPage(ShopPage page);
    void Refresh();
    void Hide(bool silent = false) override;

protected:
    // Registers the pages among its shown descendants, then hides itself.
    void OnCreate() override;

private:
    Engine::UIListenerList<ShopPage> m_OnPageChanged;
    std::map<ShopPage, Engine::Ref<UIShopPage>> m_ShopPages;
    Engine::Ref<UIShopPage> m_CurrentPage;
    Engine::Ref<Engine::SceneObject> m_PlayerSkinContainer;
    Engine::Ref<UIPreviewBuyButton> m_PreviewBuyButton;
    Engine::Ref<UICoins> m_Coins;
};

} // namespace Framework::UI::Shop
