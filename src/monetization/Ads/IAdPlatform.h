#pragma once
// The ad mediation service as the orchestrator uses it, so that a real SDK can stand where the
// house-ad stand-in stands today. Every event reaches the game on the main thread, from Poll.

#include "kitbase/Events/ListenerList.h"
#include "monetization/Ads/AdEvents.h"

#include <string>

namespace Monetization
{

class IAdPlatform
{
public:
    virtual ~IAdPlatform() = default;

    virtual void SetSdkKey(const std::string& key) = 0;
    // Initialises without a list of ad units; OnSdkInitialized follows.
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;

    virtual void LoadInterstitial(const std::string& unitId) = 0;
    virtual bool IsInterstitialReady(const std::string& unitId) const = 0;
    virtual void ShowInterstitial(const std::string& unitId, const std::string& placement) = 0;

    virtual void LoadRewarded(const std::string& unitId) = 0;
    virtual bool IsRewardedReady(const std::string& unitId) const = 0;
    virtual void ShowRewarded(const std::string& unitId) = 0;

    // Delivers what happened since the last call; the orchestrator calls it once per frame.
    virtual void Poll(float unscaledDelta) = 0;

    Kitbase::ListenerList<>& OnSdkInitialized() { return m_OnSdkInitialized; }
    AdEvents& Interstitial() { return m_Interstitial; }
    AdEvents& Rewarded() { return m_Rewarded; }

private:
    Kitbase::ListenerList<> m_OnSdkInitialized;
    AdEvents m_Interstitial;
    AdEvents m_Rewarded;
};

} // namespace Monetization
