/*
 * Shows the worn skin's model until a list entry asks for a preview, then that entry's skin with
 * its price on the buy button. Refresh goes back to the worn skin and rebuilds the list. Both
 * paths end in SetSkinInContainer, which lets the base build the model and then places or animates
 * it. A click on the buy button is handed to the previewed entry, which does the buying itself.
 */
#include "framework/UI/Shop/UISkinShopPage.h"

#include "controller/Character/Skins/CharacterSkin.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Avatar.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "framework/Core/SaveManager.h"
#include "framework/Skins/SkinData.h"
#include "framework/Skins/SkinManager.h"
#include "framework/UI/Shop/UIPreviewBuyButton.h"
#include "framework/UI/Shop/UIShopWindow.h"
#include "framework/UI/Shop/UISkinShopScroll.h"
#include "framework/UI/Shop/UISkinShopScrollItem.h"
#include "framework/UI/UIManager.h"

namespace Framework::UI::Shop
{

UISkinShopPage::UISkinShopPage(ShopPage page, UISkinShopScroll* scroll, UIPreviewBuyButton* buyButton,
                               const Engine::AnimatorController* skinAnimator)
    : UIShopPage(page), m_Scroll(scroll), m_BuyButton(buyButton), m_SkinAnimator(skinAnimator)
{
}

void UISkinShopPage::OnCreate()
{
    UIShopPage::OnCreate();
    // The button may be shared between pages, so each one listens to it and OnClickBuyPreview
    // sorts out whether the click is its own.
    if (UIPreviewBuyButton* buy = BuyButton(); buy && buy->Button())
    {
        buy->Button()->OnClick().AddListener(this, &UISkinShopPage::OnClickBuyPreview);
    }
}

void UISkinShopPage::OnDestroy()
{
    if (UIPreviewBuyButton* buy = BuyButton(); buy && buy->Button())
    {
        buy->Button()->OnClick().RemoveListener(this, &UISkinShopPage::OnClickBuyPreview);
    }
    UIShopPage::OnDestroy();
}

// The constructor's button comes first; without it the window's is used, which can be found only
// after SetWindow has been called.
UIPreviewBuyButton* UISkinShopPage::BuyButton() const
{
    if (UIPreviewBuyButton* buy = m_BuyButton.Get())
    {
        return buy;
    }
    const UIShopWindow* window = Window();
    return window ? window->PreviewBuyButton() : nullptr;
}

void UISkinShopPage::Refresh()
{
    SkinManager* catalogue = SkinManager::Instance();
    // Without a catalogue this passes nullptr, which empties the container instead of leaving an
    // old model there.
    SetSkinInContainer(catalogue ? catalogue->GetSkinData(SaveManager::SavedPlayerSkin()) : nullptr);
    if (UIPreviewBuyButton* buy = BuyButton())
    {
        buy->SetActive(false);
    }
    if (UISkinShopScroll* scroll = m_Scroll.Get())
    {
        scroll->Refresh();
    }
}

CharacterSkin* UISkinShopPage::SetSkinInContainer(const Skins::SkinData* skinData)
{
    CharacterSkin* skin = UIShopPage::SetSkinInContainer(skinData);
    if (!skin)
    {
        return nullptr;
    }
    if (Page() == ShopPage::EnemyCharacters)
    {
        // A flat enemy look stands a little higher and smaller than a body; the renderer draws
        // sprites in one order for all, so no sorting layer of the shop's own is needed.
        if (skin->GetComponent<Engine::SpriteRenderer>())
        {
            skin->GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
            skin->GetTransform().SetLocalScale(glm::vec3(0.35f));
        }
    }
    else if (m_SkinAnimator)
    {
        Engine::Animator* animator = skin->GetComponent<Engine::Animator>();
        // A model that already has an Animator keeps its avatar; the humanoid one goes only to an
        // Animator added here.
        if (!animator)
        {
            animator = &skin->Owner().AddComponent<Engine::Animator>();
            animator->SetAvatar(&Engine::Avatar::Humanoid());
        }
        animator->SetController(m_SkinAnimator);
    }
    return skin;
}

void UISkinShopPage::PreviewSkin(UISkinShopScrollItem* skinItem)
{
    m_PreviewSkinItem = skinItem;
    const Skins::SkinData* skin = skinItem ? skinItem->Skin() : nullptr;
    SkinManager* catalogue = SkinManager::Instance();
    SetSkinInContainer(skin && catalogue ? catalogue->GetSkinData(skin->Name()) : nullptr);
    if (UIPreviewBuyButton* buy = BuyButton())
    {
        buy->SetActive(true);
        // With no skin the button still appears, at a price of 0.
        buy->SetPrice(skin ? skin->Price() : 0);
    }
}

void UISkinShopPage::OnClickBuyPreview()
{
    UISkinShopScrollItem* item = m_PreviewSkinItem.Get();
    // An entry taken out of the list by a rebuild counts as gone even before it is freed.
    if (!Owner().ActiveInHierarchy() || !item || !item->Owner().ActiveInHierarchy())
    {
        return;
    }
    // Buy checks the balance again, so a click that still cannot pay shakes and previews once
    // more, while a successful one goes on through Select to rebuild the list.
    item->Buy();
}

} // namespace Framework::UI::Shop
