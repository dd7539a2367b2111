/*
 * Imitates an ad SDK in-process: loads run on a timer, and results reach listeners as queued
 * events. Load arms a slot, Poll counts it down and FinishLoad leaves a card or a failure there.
 * Show moves the card out of its slot into the one showing both kinds share, and CloseShowing ends
 * that showing. The queued functions hold this and references to the two slots, so the object must
 * stay at its address while events wait.
 */
#include "monetization/Ads/HouseAdPlatform.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Monetization
{
namespace
{
constexpr const char* NetworkName = "House";
constexpr int NoFillCode = 204;
constexpr int NotInitialisedCode = -5601;
constexpr int NotReadyCode = -23;
} // namespace

HouseAdPlatform::HouseAdPlatform(HouseAdConfig config) : m_Config(std::move(config))
{
    // FinishLoad takes a remainder by the number of cards and Show falls back to card 0, so the
    // list must never be empty.
    if (m_Config.Cards.empty())
    {
        m_Config.Cards = HouseAdConfig{}.Cards;
    }
}

void HouseAdPlatform::Initialize()
{
    if (m_Initialized)
    {
        return;
    }
    // The flag turns true inside Poll, just before the listeners hear of it, so IsInitialized
    // still answers false right after this call.
    Queue([this] {
        m_Initialized = true;
        OnSdkInitialized().Invoke();
    });
}

bool HouseAdPlatform::IsInterstitialReady(const std::string& unitId) const
{
    // Tests whether a card index is held, not its value, so card 0 counts as ready.
    return m_InterstitialSlot.ReadyCard && m_InterstitialSlot.UnitId == unitId;
}

bool HouseAdPlatform::IsRewardedReady(const std::string& unitId) const
{
    return m_RewardedSlot.ReadyCard && m_RewardedSlot.UnitId == unitId;
}

void HouseAdPlatform::ShowInterstitial(const std::string& unitId, const std::string& placement)
{
    Show(m_InterstitialSlot, unitId, placement);
}

void HouseAdPlatform::ShowRewarded(const std::string& unitId)
{
    Show(m_RewardedSlot, unitId, "");
}

void HouseAdPlatform::Load(Slot& slot, const std::string& unitId)
{
    // One load at a time per kind, and a loaded advertisement waits for its showing.
    if (slot.Loading || (slot.ReadyCard && slot.UnitId == unitId))
    {
        return;
    }
    // Reached with a card still ready only when another unit is asked for; that card is dropped,
    // as a slot serves one unit at a time.
    slot.UnitId = unitId;
    slot.ReadyCard.reset();
    slot.Loading = true;
    slot.LoadLeft = m_Config.LoadSeconds;
}

void HouseAdPlatform::FinishLoad(Slot& slot)
{
    slot.Loading = false;
    // Copied, because a listener that runs before this event may start a load that gives the slot
    // another unit.
    const std::string unitId = slot.UnitId;
    if (!m_Initialized)
    {
        Queue([this, &slot, unitId] {
            EventsOf(slot).OnAdLoadFailed.Invoke(unitId, AdError{NotInitialisedCode, "SDK not initialised"});
        });
        return;
    }
    // With FailLoads at 2, the counter reads 0, 1 and then 2, so two loads fail and the third
    // succeeds. The count spans both kinds, and failures before initialisation don't add to it.
    const bool fails = m_Config.FailLoads == HouseAdConfig::EveryLoadFails || m_LoadsFailed < m_Config.FailLoads;
    if (fails)
    {
        ++m_LoadsFailed;
        Engine::Log::Info("[HouseAds] The " + slot.Format + " load fails, as the settings ask");
        Queue([this, &slot, unitId] { EventsOf(slot).OnAdLoadFailed.Invoke(unitId, AdError{NoFillCode, "No fill"}); });
        return;
    }
    // Cards take turns, so that a run shows each of our advertisements.
    const size_t card = m_NextCard++ % m_Config.Cards.size();
    slot.ReadyCard = card;
    Queue([this, &slot, unitId, card] { EventsOf(slot).OnAdLoaded.Invoke(unitId, InfoFor(slot, card, "")); });
}

void HouseAdPlatform::Show(Slot& slot, const std::string& unitId, const std::string& placement)
{
    // Built before the checks because the failure event carries it too; without a ready card it
    // describes card 0.
    const AdInfo info = InfoFor(slot, slot.ReadyCard.value_or(0), placement);
    if (!slot.ReadyCard || slot.UnitId != unitId || m_Showing)
    {
        const AdError error{NotReadyCode, m_Showing ? "Another advertisement is showing" : "No advertisement ready"};
        Queue([this, &slot, unitId, error, info] { EventsOf(slot).OnAdDisplayFailed.Invoke(unitId, error, info); });
        return;
    }
    // The showing starts here, not when its event is delivered, so a second Show before the next
    // Poll is already refused.
    m_Showing = Showing{&slot, info, *slot.ReadyCard, 0.0f};
    slot.ReadyCard.reset();
    Queue([this, &slot, unitId, info] {
        EventsOf(slot).OnAdDisplayed.Invoke(unitId, info);
        EventsOf(slot).OnAdRevenuePaid.Invoke(unitId, info);
    });
}

const HouseAdConfig::Card* HouseAdPlatform::ShowingCard() const
{
    return m_Showing ? &m_Config.Cards[m_Showing->Card] : nullptr;
}

float HouseAdPlatform::SecondsUntilClosable() const
{
    // With a delay of 2 seconds and a card up for 0.5, this gives 1.5; it stops at 0 once the
    // delay is over, and is 0 with no card.
    return m_Showing ? std::max(0.0f, m_Config.CloseAfterSeconds - m_Showing->ShownFor) : 0.0f;
}

bool HouseAdPlatform::CloseShowing()
{
    if (!m_Showing || SecondsUntilClosable() > 0.0f)
    {
        return false;
    }
    // Copied before the reset, which destroys the slot pointer and the info that the events below
    // need.
    const Showing shown = *m_Showing;
    m_Showing.reset();
    Slot& slot = *shown.From;
    const std::string unitId = slot.UnitId;
    Queue([this, &slot, unitId, info = shown.Info] {
        if (&slot == &m_RewardedSlot)
        {
            // The reward goes out before the hidden event, so a listener that settles up on hiding
            // already knows of it. Its amount is 0.
            EventsOf(slot).OnAdReceivedReward.Invoke(unitId, "coins", 0, info);
        }
        EventsOf(slot).OnAdHidden.Invoke(unitId, info);
    });
    return true;
}

void HouseAdPlatform::ClickShowing()
{
    if (!m_Showing)
    {
        return;
    }
    Slot& slot = *m_Showing->From;
    Queue([this, &slot, unitId = slot.UnitId, info = m_Showing->Info] { EventsOf(slot).OnAdClicked.Invoke(unitId, info); });
}

void HouseAdPlatform::Poll(float unscaledDelta)
{
    for (Slot* slot : {&m_InterstitialSlot, &m_RewardedSlot})
    {
        // The time is subtracted only while the slot is loading, as the second half of the test is
        // skipped otherwise.
        if (slot->Loading && (slot->LoadLeft -= unscaledDelta) <= 0.0f)
        {
            FinishLoad(*slot);
        }
    }
    if (m_Showing)
    {
        m_Showing->ShownFor += unscaledDelta;
        if (!m_Attended)
        {
            // Tried on every poll; CloseShowing refuses until the delay has passed. Its events
            // join the queue ahead of the swap, so they go out in this same poll.
            CloseShowing();
        }
    }
    // Events raised while delivering wait for the next poll, as a queue drained once per frame does.
    m_Delivering.swap(m_Pending);
    for (const std::function<void()>& event : m_Delivering)
    {
        event();
    }
    // Leaves an empty list for the next swap to hand to Queue; otherwise delivered events would
    // run again.
    m_Delivering.clear();
}

AdEvents& HouseAdPlatform::EventsOf(const Slot& slot)
{
    // The slot's address tells the kind, so callers must pass the member itself and not a copy.
    return &slot == &m_RewardedSlot ? Rewarded() : Interstitial();
}

AdInfo HouseAdPlatform::InfoFor(const Slot& slot, size_t card, const std::string& placement) const
{
    AdInfo info;
    info.AdUnitIdentifier = slot.UnitId;
    info.Format = slot.Format;
    info.NetworkName = NetworkName;
    info.Placement = placement;
    const std::string& art = m_Config.Cards[card].Art;
    // Keeps what follows the last slash: "UI/Ads/SkinCard" gives "SkinCard". Without a slash,
    // rfind returns npos, adding 1 wraps to 0 and the whole path is kept.
    info.CreativeIdentifier = art.substr(art.rfind('/') + 1);
    info.Revenue = m_Config.RevenuePerImpression;
    return info;
}

} // namespace Monetization
