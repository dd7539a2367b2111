/*
 * Takes a gift row through three looks: counting down, ready to collect, and empty. Initialize
 * starts the timer, whose end marks the gift ready and fills in its title and picture. A collect
 * click then records the collection on the gift and raises an event that the gift button listens
 * for. The row only borrows the gift, and the state it sets there is what the button reads.
 */
#include "framework/UI/Gifts/UIGiftListItem.h"

#include "controller/Events/Events.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "framework/Gifts/GiftData.h"
#include "framework/UI/Gifts/UIGiftTimer.h"
#include "framework/UI/Layout/UIArt.h"
#include "kitbase/Events/EventHandler.h"

namespace Framework::UI::Gifts
{
namespace
{
// Rasterises the icon larger than its SVG size, so it stays sharp when drawn enlarged.
constexpr float IconRasterScale = 4.0f;
}

UIGiftListItem::UIGiftListItem(const Parts& parts)
    : m_TitleText(parts.TitleText), m_IconImage(parts.IconImage), m_Timer(parts.Timer),
      m_NotReadyParent(parts.NotReadyParent), m_ReadyParent(parts.ReadyParent),
      m_CollectButton(parts.CollectButton)
{
}

void UIGiftListItem::OnCreate()
{
    if (Engine::UIButton* collect = m_CollectButton.Get())
    {
        collect->OnClick().AddListener(this, &UIGiftListItem::OnClickCollect);
    }
}

void UIGiftListItem::OnDestroy()
{
    if (Engine::UIButton* collect = m_CollectButton.Get())
    {
        collect->OnClick().RemoveListener(this, &UIGiftListItem::OnClickCollect);
    }
    if (UIGiftTimer* timer = m_Timer.Get())
    {
        timer->OnEnd().RemoveListener(Kitbase::Action<>::Bind(this, &UIGiftListItem::OnTimerEnd));
    }
}

void UIGiftListItem::SetShown(const Engine::Ref<Engine::SceneObject>& look, bool shown)
{
    if (Engine::SceneObject* found = look.Get())
    {
        found->SetActive(shown);
    }
}

void UIGiftListItem::Initialize(Framework::Gifts::GiftData* gift)
{
    m_Gift = gift;
    if (Engine::UIText* title = m_TitleText.Get())
    {
        // Blank during the countdown, so the row does not reveal the gift; OnTimerEnd sets the
        // real title.
        title->SetText("");
    }
    SetShown(m_ReadyParent, false);
    SetShown(m_NotReadyParent, true);
    if (UIGiftTimer* timer = m_Timer.Get(); timer && gift)
    {
        timer->StartTimer(gift->Time());
        timer->OnEnd().AddListener(Kitbase::Action<>::Bind(this, &UIGiftListItem::OnTimerEnd));
    }
}

void UIGiftListItem::OnTimerEnd()
{
    if (UIGiftTimer* timer = m_Timer.Get())
    {
        // Makes the handler fire once per Initialize. It comes before the gift check, so the
        // listener is dropped even when the row has no gift.
        timer->OnEnd().RemoveListener(Kitbase::Action<>::Bind(this, &UIGiftListItem::OnTimerEnd));
    }
    if (!m_Gift)
    {
        return;
    }
    // The gift button tests this state through IsReady when it decides whether to keep its ready
    // look.
    m_Gift->MarkReady();
    if (Engine::UIText* title = m_TitleText.Get())
    {
        title->SetText(m_Gift->Title());
    }
    if (Engine::UIImage* icon = m_IconImage.Get())
    {
        // UIArt::Sprite returns null when the picture cannot be loaded, and that null is passed on
        // to the image.
        icon->SetSprite(UIArt::Sprite(m_Gift->Sprite(), IconRasterScale));
    }
    SetShown(m_ReadyParent, true);
    SetShown(m_NotReadyParent, false);
}

void UIGiftListItem::OnClickCollect()
{
    if (!m_Gift)
    {
        return;
    }
    // Must come before the event: the gift button checks the gifts while handling it, and would
    // otherwise still count this one as ready and uncollected.
    m_Gift->Collect();
    SetShown(m_ReadyParent, false);
    // With both looks off the row shows neither, but it stays in the list until the popup rebuilds
    // its rows.
    SetShown(m_NotReadyParent, false);
    Kitbase::EventHandler::Execute(Events::OnCollectGift, m_Gift);
}

} // namespace Framework::UI::Gifts
