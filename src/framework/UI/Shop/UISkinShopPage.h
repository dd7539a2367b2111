#pragma once
// A shop page of skins: the sorted list, the model of the worn skin (or of the one being
// previewed), and the shared buy button for the previewed skin.

#include "framework/UI/Shop/UIShopPage.h"

namespace Engine
{
class AnimatorController;
}

namespace Framework::UI::Shop
{

class UIPreviewBuyButton;
class UISkinShopScroll;
class UISkinShopScrollItem;

class UISkinShopPage : public UIShopPage
{
public:
    UISkinShopPage() = default;
    UISkinShopPage(ShopPage page, UISkinShopScroll* scroll, UIPreviewBuyButton* buyButton,
                   const Engine::AnimatorController* skinAnimator);

    UISkinShopScroll* Scroll() const { return m_Scroll.Get(); }
    UISkinShopScrollItem* PreviewSkinItem() const { return m_PreviewSkinItem.Get(); }

    // Shows the worn skin, hides the buy button and rebuilds the list.
    void Refresh() override;
    CharacterSkin* SetSkinInContainer(const Skins::SkinData* skinData) override;
    // Shows the item's skin with the buy button at its price.
    virtual void PreviewSkin(UISkinShopScrollItem* skinItem);
    // The buy button's click: only the page shown acts, and only on an item still in its list.
    virtual void OnClickBuyPreview();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    UIPreviewBuyButton* BuyButton() const;

    Engine::Ref<UISkinShopScroll> m_Scroll;
    Engine::Ref<UIPreviewBuyButton> m_BuyButton;
    const Engine::AnimatorController* m_SkinAnimator = nullptr;
    Engine::Ref<UISkinShopScrollItem> m_PreviewSkinItem;
};

} // namespace Framework::UI::Shop
