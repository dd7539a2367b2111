/*
 * Sends the shop to a fixed page on click and, as a tab, swaps between two looks when the shop's
 * page changes. A click hides the menu window first, then sets the page on the given shop window
 * or, failing that, the UI manager's. Page changes come back through OnShopPageChanged, so a click
 * does not touch the looks itself.
 */
#include "framework/UI/Shop/UISetShopPageButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "framework/UI/Shop/UIShopWindow.h"
#include "framework/UI/UIManager.h"
#include "framework/UI/Windows/UIMenuWindow.h"

namespace Framework::UI::Shop
{

UISetShopPageButton::UISetShopPageButton(ShopPage pageToOpen, UIShopWindow* window, Engine::SceneObject* active,
                                         Engine::SceneObject* inactive)
    : m_PageToOpen(pageToOpen), m_Active(active), m_Inactive(inactive), m_Window(window)
{
}

UIShopWindow* UISetShopPageButton::Window() const
{
    if (UIShopWindow* window = m_Window.Get())
    {
        return window;
    }
    UIManager* ui = UIManager::Instance();
    return ui ? ui->ShopWindow() : nullptr;
}

void UISetShopPageButton::OnCreate()
{
    m_Button = GetComponent<Engine::UIButton>();
    // Starts unselected until a page change says otherwise. Without an inactive look, the active
    // one is left as it is.
    if (Engine::SceneObject* inactive = m_Inactive.Get())
    {
        if (Engine::SceneObject* active = m_Active.Get())
        {
            active->SetActive(false);
        }
        inactive->SetActive(true);
    }
    if (Engine::UIButton* button = m_Button.Get())
    {
        button->OnClick().AddListener(this, &UISetShopPageButton::OnClick);
    }
    // Only a window given directly is listened to, not the UI manager's fallback, so a button
    // without its own window gets no page changes.
    if (UIShopWindow* window = m_Window.Get())
    {
        window->OnPageChanged().AddListener(this, &UISetShopPageButton::OnShopPageChanged);
    }
}

void UISetShopPageButton::OnDestroy()
{
    if (Engine::UIButton* button = m_Button.Get())
    {
        button->OnClick().RemoveListener(this, &UISetShopPageButton::OnClick);
    }
    if (UIShopWindow* window = m_Window.Get())
    {
        window->OnPageChanged().RemoveListener(this, &UISetShopPageButton::OnShopPageChanged);
    }
}

void UISetShopPageButton::OnClick()
{
    UIManager* ui = UIManager::Instance();
    if (UIMenuWindow* menu = ui ? ui->MenuWindow() : nullptr)
    {
        menu->Hide(false);
    }
    if (UIShopWindow* window = Window())
    {
        window->SetPage(m_PageToOpen);
    }
}

void UISetShopPageButton::OnShopPageChanged(ShopPage shopPage)
{
    Engine::SceneObject* inactive = m_Inactive.Get();
    if (!inactive)
    {
        return;
    }
    if (Engine::SceneObject* active = m_Active.Get())
    {
        active->SetActive(shopPage == m_PageToOpen);
    }
    inactive->SetActive(shopPage != m_PageToOpen);
}

} // namespace Framework::UI::Shop
