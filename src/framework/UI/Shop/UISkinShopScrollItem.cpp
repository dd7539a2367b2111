/*
 * Turns a tap on a list entry into wearing, buying or previewing its skin. OnClick sends a bought
 * skin to Select and an unbought one to Buy, which goes on to Select when the balance covers the
 * price and to Preview when it does not. Initialize fills the entry from the skin's state, and
 * Select does not redraw it: the change shows because the window refreshes its page, which builds
 * new entries.
 */
#include "framework/UI/Shop/UISkinShopScrollItem.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "framework/Core/Coins.h"
#include "framework/Skins/SkinData.h"
#include "framework/UI/Shop/UIPreviewBuyButton.h"
#include "framework/UI/Shop/UIShopWindow.h"
#include "framework/UI/Shop/UISkinShopPage.h"
#include "framework/UI/UICoins.h"
#include "framework/UI/UIManager.h"

#include <string>

namespace Framework::UI::Shop
{

UISkinShopScrollItem::UISkinShopScrollItem(const Parts& parts, UIShopWindow* window)
    : m_IconImage(parts.IconImage), m_BackgroundImage(parts.BackgroundImage), m_PriceText(parts.PriceText),
      m_PriceObject(parts.PriceObject), m_SelectedObject(parts.SelectedObject), m_NameText(parts.NameText),
      m_Window(window)
{
}

void UISkinShopScrollItem::OnCreate()
{
    m_Button = GetComponent<Engine::UIButton>();
    if (Engine::UIButton* button = m_Button.Get())
    {
        button->OnClick().AddListener(this, &UISkinShopScrollItem::OnClick);
    }
}

void UISkinShopScrollItem::OnDestroy()
{
    if (Engine::UIButton* button = m_Button.Get())
    {
        button->OnClick().RemoveListener(this, &UISkinShopScrollItem::OnClick);
    }
}

// The window given at construction wins; otherwise the UIManager's shop window serves, and the
// result may be nullptr.
UIShopWindow* UISkinShopScrollItem::Window() const
{
    if (UIShopWindow* window = m_Window.Get())
    {
        return window;
    }
    UIManager* ui = UIManager::Instance();
    return ui ? ui->ShopWindow() : nullptr;
}

void UISkinShopScrollItem::Initialize(Skins::SkinData* skin)
{
    m_Skin = skin;
    if (!skin)
    {
        return;
    }
    if (Engine::UIImage* icon = m_IconImage.Get())
    {
        icon->SetSprite(skin->Icon());
        // No icon yet (headless, or drawn later): the entry keeps its plain look.
        icon->SetColour({1.0f, 1.0f, 1.0f, skin->Icon() ? 1.0f : 0.0f});
    }
    if (Engine::UIText* price = m_PriceText.Get())
    {
        price->SetText(std::to_string(skin->Price()));
    }
    if (Engine::UIText* name = m_NameText.Get())
    {
        name->SetText(skin->Name());
    }
    if (Engine::SceneObject* tag = m_PriceObject.Get())
    {
        tag->SetActive(!skin->IsBuyed());
    }
    if (Engine::SceneObject* marker = m_SelectedObject.Get())
    {
        marker->SetActive(skin->IsSelected());
    }
}

void UISkinShopScrollItem::OnClick()
{
    if (!m_Skin)
    {
        return;
    }
    if (m_Skin->IsBuyed())
    {
        Select();
    }
    else
    {
        Buy();
    }
}

bool UISkinShopScrollItem::Buy()
{
    if (!m_Skin)
    {
        return false;
    }
    const int32_t balance = Coins::Value();
    // An exact match is enough: a balance of 300 buys at 300 and leaves 0, while 299 is refused.
    if (balance < m_Skin->Price())
    {
        UIManager::DoShake(GetTransform());
        UIShopWindow* window = Window();
        UICoins* counter = window ? window->CoinsUI() : nullptr;
        // The shop's own counter is optional, so the one from UIManager shakes in its place.
        if (!counter)
        {
            UIManager* ui = UIManager::Instance();
            counter = ui ? ui->CoinsUI() : nullptr;
        }
        if (counter)
        {
            UIManager::DoShake(counter->GetTransform());
        }
        if (UIPreviewBuyButton* buy = window ? window->PreviewBuyButton() : nullptr)
        {
            UIManager::DoShake(buy->GetTransform());
        }
        Preview();
        return false;
    }
    // Ownership first: a run cut short between the two steps never charges for nothing.
    m_Skin->SetIsBuyed(true);
    Coins::SetValue(balance - m_Skin->Price());
    Select();
    return true;
}

void UISkinShopScrollItem::Preview()
{
    UIShopWindow* window = Window();
    // The cast leaves out pages that are not skin pages, so on those nothing is previewed.
    if (auto* page = window ? dynamic_cast<UISkinShopPage*>(window->CurrentPage()) : nullptr)
    {
        page->PreviewSkin(this);
    }
}

void UISkinShopScrollItem::Select()
{
    // A skin already worn changes nothing, so the whole list is not rebuilt for it.
    if (!m_Skin || m_Skin->IsSelected())
    {
        return;
    }
    m_Skin->Select();
    if (UIShopWindow* window = Window())
    {
        // On a skin page this takes the entry itself out of the list and marks it for destruction
        // at the end of the frame, so code after it must not count on the entry still being shown.
        window->Refresh();
    }
}

} // namespace Framework::UI::Shop
