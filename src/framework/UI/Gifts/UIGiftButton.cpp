/*
 * Runs a single countdown over a sorted list of gift times and switches the button between its
 * waiting and ready looks. Initialize copies the times from the popup's gifts and starts the timer
 * with the soonest; when it ends, OnTimerEnd drops that time and restarts the timer with the gap
 * to the next one. The collect event, raised by the gift rows, ends the ready look once no ready
 * gift is left uncollected.
 */
#include "framework/UI/Gifts/UIGiftButton.h"

#include "controller/Events/Events.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIAnimatorFlags.h"
#include "engine/ui/UIButton.h"
#include "framework/UI/Gifts/UIGiftListPopup.h"
#include "framework/UI/Gifts/UIGiftTimer.h"
#include "kitbase/Events/EventHandler.h"

#include <algorithm>

namespace Framework::UI::Gifts
{

void UIGiftButton::OnCreate()
{
    m_Button = GetComponent<Engine::UIButton>();
    if (Engine::UIButton* button = m_Button.Get())
    {
        button->OnClick().AddListener(this, &UIGiftButton::OnClick);
    }
    m_Animator = GetComponent<Engine::UIAnimatorFlags>();
    SetShown(m_ReadyContent, false);
    // The waiting look is the starting state even when Initialize finds no gifts or no timer and
    // returns early.
    SetShown(m_NotReadyContent, true);
    Initialize();
    Listen(true);
}

void UIGiftButton::OnDestroy()
{
    if (Engine::UIButton* button = m_Button.Get())
    {
        button->OnClick().RemoveListener(this, &UIGiftButton::OnClick);
    }
    if (UIGiftTimer* timer = m_Timer.Get())
    {
        timer->OnEnd().RemoveListener(Kitbase::Action<>::Bind(this, &UIGiftButton::OnTimerEnd));
    }
    Listen(false);
}

void UIGiftButton::Listen(bool on)
{
    // Built the same way for both directions, so Unsubscribe gets the object, method and name that
    // Subscribe was given.
    auto collected = Kitbase::Action<Framework::Gifts::GiftData*>::Bind(this, &UIGiftButton::OnCollectGift,
                                                                        "OnCollectGift");
    if (on)
    {
        Kitbase::EventHandler::Subscribe(Events::OnCollectGift, collected);
    }
    else
    {
        Kitbase::EventHandler::Unsubscribe(Events::OnCollectGift, collected);
    }
}

void UIGiftButton::SetShown(const Engine::Ref<Engine::SceneObject>& content, bool shown)
{
    if (Engine::SceneObject* found = content.Get())
    {
        found->SetActive(shown);
    }
}

void UIGiftButton::SetReady(bool ready)
{
    if (Engine::UIAnimatorFlags* animator = m_Animator.Get())
    {
        animator->SetBool(ReadyFlag, ready);
    }
}

void UIGiftButton::Initialize()
{
    m_Timers.clear();
    if (const UIGiftListPopup* popup = m_Popup.Get())
    {
        for (const auto& gift : popup->Gifts())
        {
            m_Timers.push_back(gift->Time());
        }
    }
    // OnTimerEnd relies on this order: the front is the soonest time, equal times are neighbours
    // and the gaps between times are never negative.
    std::sort(m_Timers.begin(), m_Timers.end());
    UIGiftTimer* timer = m_Timer.Get();
    if (m_Timers.empty() || !timer)
    {
        return;
    }
    // The first countdown is the full time; later ones are differences, because the earlier part
    // has already passed.
    timer->StartTimer(m_Timers.front());
    timer->OnEnd().AddListener(Kitbase::Action<>::Bind(this, &UIGiftButton::OnTimerEnd));
}

void UIGiftButton::OnClick()
{
    if (UIGiftListPopup* popup = m_Popup.Get())
    {
        popup->Show();
    }
}

void UIGiftButton::OnTimerEnd()
{
    if (m_Timers.empty())
    {
        return;
    }
    // Kept before the erase because both the duplicate check and the next gap are measured from
    // it. With times 60, 60 and 180, the first end takes 60, drops both 60s and restarts the timer
    // with 180 - 60 = 120.
    int32_t taken = m_Timers.front();
    m_Timers.erase(m_Timers.begin());
    SetShown(m_ReadyContent, true);
    SetShown(m_NotReadyContent, false);
    SetReady(true);
    // Gifts due at the same second are ready together: a zero countdown would never end.
    while (!m_Timers.empty() && m_Timers.front() == taken)
    {
        m_Timers.erase(m_Timers.begin());
    }
    UIGiftTimer* timer = m_Timer.Get();
    if (!timer)
    {
        return;
    }
    if (!m_Timers.empty())
    {
        timer->StartTimer(m_Timers.front() - taken);
    }
    else
    {
        timer->OnEnd().RemoveListener(Kitbase::Action<>::Bind(this, &UIGiftButton::OnTimerEnd));
    }
}

void UIGiftButton::OnCollectGift(Framework::Gifts::GiftData*)
{
    if (const UIGiftListPopup* popup = m_Popup.Get())
    {
        // One gift that is ready and not collected is enough to keep the ready look. The row calls
        // Collect on its gift before raising the event, so this loop sees the updated state.
        for (const auto& gift : popup->Gifts())
        {
            if (gift->IsReady() && !gift->IsCollected())
            {
                return;
            }
        }
    }
    SetShown(m_ReadyContent, false);
    // When no times are left there is nothing to wait for, so after the last gift is collected
    // both looks are hidden.
    SetShown(m_NotReadyContent, !m_Timers.empty());
    SetReady(false);
}

} // namespace Framework::UI::Gifts
