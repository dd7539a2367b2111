/*
 * Answers advertisement requests from a queue, so a test decides by polling when each answer
 * arrives. Starting, loading and showing an interstitial each put an event in the queue, and Poll
 * runs what is waiting. The ready flag ties loading to showing: a successful load sets it and a
 * showing clears it. Close skips the queue and tells its listeners at once.
 */
#pragma once
// An ad platform for tests: every load answers in the next poll, failing while FailLoads is set;
// it notes the game time of each load request and the placement of each showing.

#include "engine/runtime/Runtime.h"
#include "monetization/Ads/IAdPlatform.h"

#include <functional>
#include <string>
#include <vector>

namespace Tests
{

class FakeAdPlatform final : public Monetization::IAdPlatform
{
public:
    // Looked at when the answer runs, not when the load is asked for, so a change made before the
    // next poll still counts.
    bool FailLoads = false;
    std::vector<float> LoadTimes;
    std::vector<std::string> Placements;

    void SetSdkKey(const std::string&) override {}
    void Initialize() override
    {
        Later([this] {
            // Set before the event, so a listener that asks IsInitialized already gets true.
            m_Initialized = true;
            OnSdkInitialized().Invoke();
        });
    }
    bool IsInitialized() const override { return m_Initialized; }
    void SetDoNotSell(bool) override {}

    void LoadInterstitial(const std::string& unitId) override
    {
        // Reads the clock of the current runtime, so a test needs a live one before anything
        // loads.
        LoadTimes.push_back(Engine::Runtime::Current().GetClock().Now());
        // The unit is captured by value, as the caller's string may be gone by the time of the
        // poll.
        Later([this, unitId] {
            if (FailLoads)
            {
                Interstitial().OnAdLoadFailed.Invoke(unitId, Monetization::AdError{204, "No fill"});
                return;
            }
            m_Ready = true;
            Interstitial().OnAdLoaded.Invoke(unitId, Info(unitId));
        });
    }
    bool IsInterstitialReady(const std::string&) const override { return m_Ready; }
    void ShowInterstitial(const std::string& unitId, const std::string& placement) override
    {
        // Cleared on the request, before the display event, so another load must succeed before
        // the unit is ready again.
        m_Ready = false;
        Placements.push_back(placement);
        Later([this, unitId] { Interstitial().OnAdDisplayed.Invoke(unitId, Info(unitId)); });
    }
    // The player closes the advertisement on screen.
    void Close(const std::string& unitId) { Interstitial().OnAdHidden.Invoke(unitId, Info(unitId)); }

    void LoadRewarded(const std::string&) override {}
    bool IsRewardedReady(const std::string&) const override { return false; }
    void ShowRewarded(const std::string&) override {}

    void Poll(float) override
    {
        std::vector<std::function<void()>> due;
        // Listeners may ask for a new load while an event runs. Swapping the queue out first keeps
        // that from disturbing the loop and leaves the new answer for the next poll, so a listener
        // that retries on each failure cannot loop forever inside one.
        due.swap(m_Pending);
        for (const auto& event : due)
        {
            event();
        }
    }

private:
    void Later(std::function<void()> event) { m_Pending.push_back(std::move(event)); }
    static Monetization::AdInfo Info(const std::string& unitId)
    {
        Monetization::AdInfo info;
        info.AdUnitIdentifier = unitId;
        info.Format = "INTERSTITIAL";
        return info;
    }

    std::vector<std::function<void()>> m_Pending;
    bool m_Initialized = false;
    bool m_Ready = false;
};

} // namespace Tests
