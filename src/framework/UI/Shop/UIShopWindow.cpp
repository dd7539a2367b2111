/*
 * Runs the shop's pages as tabs, of which SetPage leaves at most one registered page active.
 * OnCreate has to come first, since it fills the map that FindPage and SetPage read and gives each
 * page its window. Refresh then reaches the current page alone, and Hide also empties the model
 * container.
 */
#include "framework/UI/Shop/UIShopWindow.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "framework/UI/Shop/UIPreviewBuyButton.h"
#include "framework/UI/Shop/UIShopPage.h"
#include "framework/UI/UICoins.h"

#include <vector>

namespace Framework::UI::Shop
{

UIShopWindow::UIShopWindow(Engine::Transform* playerSkinContainer, UIPreviewBuyButton* previewBuyButton, UICoins* coins)
    : m_PlayerSkinContainer(playerSkinContainer ? &playerSkinContainer->Owner() : nullptr),
      m_PreviewBuyButton(previewBuyButton), m_Coins(coins)
{
}

Engine::Transform* UIShopWindow::PlayerSkinContainer() const
{
    Engine::SceneObject* container = m_PlayerSkinContainer.Get();
    return container ? &container->GetTransform() : nullptr;
}

void UIShopWindow::OnCreate()
{
    UIBaseWindow::OnCreate();
    std::vector<UIShopPage*> pages;
    Owner().GetComponentsInChildren(pages, false);
    for (UIShopPage* page : pages)
    {
        page->SetWindow(this);
        // Of two pages of one kind, the later found replaces the earlier in the map.
        m_ShopPages[page->Page()] = page;
    }
    // Last, because the search above takes in shown descendants only.
    Hide(true);
}

UIShopPage* UIShopWindow::FindPage(ShopPage page) const
{
    const auto found = m_ShopPages.find(page);
    return found != m_ShopPages.end() ? found->second.Get() : nullptr;
}

void UIShopWindow::SetPage(ShopPage page)
{
    if (!IsOpened())
    {
        Show(false);
    }
    // Hiding them all first means that asking for the page already open turns it off and on again,
    // so it refreshes too.
    for (const auto& [kind, shopPage] : m_ShopPages)
    {
        if (UIShopPage* shown = shopPage.Get())
        {
            shown->Owner().SetActive(false);
        }
    }
    if (UIShopPage* opened = FindPage(page))
    {
        // Its enable hook refreshes it.
        opened->Owner().SetActive(true);
        m_CurrentPage = opened;
    }
    m_OnPageChanged.Invoke(page);
}

void UIShopWindow::Refresh()
{
    if (UIShopPage* page = m_CurrentPage.Get())
    {
        page->Refresh();
    }
}

void UIShopWindow::Hide(bool silent)
{
    UIBaseWindow::Hide(silent);
    // The shop's models go with it, so they do not stay for the matches; the skins' data and
    // icons belong to the catalogue for the whole run.
    if (Engine::Transform* container = PlayerSkinContainer())
    {
        Engine::Runtime& runtime = Engine::Runtime::Current();
        // The loop ends because DestroyImmediate takes the child out at once; a destroy deferred
        // to the end of the frame would leave ChildCount as it was.
        while (container->ChildCount() > 0)
        {
            runtime.DestroyImmediate(container->GetChild(0)->Owner());
        }
    }
}

} // namespace Framework::UI::Shop
