#pragma once
// The game's one point of contact with the advertising platforms: it starts attribution, the ad
// platform and the revenue bridge; loads interstitials, shows one when the game asks and one is
// ready, reloads after each showing and retries failed loads after 2, 4, ... 64 s; forwards each
// impression's revenue; and raises OnLostConnection when an advertisement is asked for offline.

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "kitbase/Events/ListenerList.h"
#include "monetization/Ads/AdInfo.h"

#include <memory>
#include <string>

namespace Engine
{
class SceneObject;
}

namespace Monetization
{

class IAdPlatform;

class MonetizationManager final : public Engine::Component
{
public:
    // The user id the attribution service is given.
    static constexpr const char* CustomerUserId = "user_id";
    // Failed loads are retried after 2^min(MaxRetryExponent, failures) seconds of game time.
    static constexpr int MaxRetryExponent = 6;

    // The registered orchestrator, or nullptr before it exists.
    static MonetizationManager* Instance() { return s_Instance.Get(); }
    static const std::string& MediationSdkKey();
    // Raised when an advertisement is asked for without a connection (the no-connection popup).
    static Kitbase::ListenerList<>& OnLostConnection();
    static void SetOnLostConnection(Kitbase::ListenerList<> listeners);
    // Whether the device reports any internet reachability.
    static bool IsConnectedToNetwork();
    // Forgets the instance and the listener list.
    static void DomainReset();

    // The game's request for an interstitial: shown when one is ready; offline, OnLostConnection.
    void ShowInterstitial();
    Engine::Routine ShowInterstitialWithDelay();

    void InitializeInterstitialAds();
    void LoadInterstitial();
    void InitializeRewardedAds();
    void LoadRewardedAd();
    void ShowRewarded();

    // Accepts a message for the analytics the platforms offer; nothing is done with it.
    void ReportEvent(const std::string& message);
    void PopupOpen(Engine::SceneObject& window);
    void PopupClose(Engine::SceneObject& window);
    void OpenUrl(const std::string& url);

    const std::string& InterstitialUnitId() const { return m_InterstitialUnitId; }
    const std::string& RewardedUnitId() const { return m_RewardedUnitId; }
    int RetryAttemptInterstitial() const { return m_RetryAttemptInterstitial; }
    int RetryAttemptRewarded() const { return m_RetryAttemptRewarded; }
    bool PressedFirstButton() const { return m_PressedFirstButton; }
    const std::string& AttributionUserId() const { return m_AttributionUserId; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void ConnectAttribution();
    void InitializeMediation();
    void InitializeRevenueBridge();
    void OnSdkInitialized();
    void SubscribeInterstitial(bool add);
    void SubscribeRewarded(bool add);
    void Unsubscribe();
    // The delayed named call: method after seconds of game time, gone with this component.
    Engine::Routine Invoke(void (MonetizationManager::*method)(), float seconds);

    void OnInterstitialLoaded(const std::string& unitId, const AdInfo& info);
    void OnInterstitialLoadFailed(const std::string& unitId, const AdError& error);
    void OnInterstitialDisplayed(const std::string& unitId, const AdInfo& info);
    void OnInterstitialClicked(const std::string& unitId, const AdInfo& info);
    void OnInterstitialHidden(const std::string& unitId, const AdInfo& info);
    void OnInterstitialDisplayFailed(const std::string& unitId, const AdError& error, const AdInfo& info);
    void OnInterstitialRevenuePaid(const std::string& unitId, const AdInfo& info);

    void OnRewardedLoaded(const std::string& unitId, const AdInfo& info);
    void OnRewardedLoadFailed(const std::string& unitId, const AdError& error);
    void OnRewardedDisplayed(const std::string& unitId, const AdInfo& info);
    void OnRewardedClicked(const std::string& unitId, const AdInfo& info);
    void OnRewardedRevenuePaid(const std::string& unitId, const AdInfo& info);
    void OnRewardedHidden(const std::string& unitId, const AdInfo& info);
    void OnRewardedDisplayFailed(const std::string& unitId, const AdError& error, const AdInfo& info);
    void OnRewardedReceivedReward(const std::string& unitId, const std::string& label, int amount, const AdInfo& info);

    static inline Engine::Ref<MonetizationManager> s_Instance;

    std::string m_InterstitialUnitId;
    std::string m_RewardedUnitId;
    int m_RetryAttemptInterstitial = 0;
    int m_RetryAttemptRewarded = 0;
    Engine::RoutineHandle m_ShowInterstitialRoutine;
    bool m_PressedFirstButton = true;
    std::string m_AttributionUserId;
    // The platform this orchestrator subscribed to, so it leaves the same one.
    std::shared_ptr<IAdPlatform> m_Ads;
    bool m_InterstitialSubscribed = false;
    bool m_RewardedSubscribed = false;
    bool m_Registered = false;
};

} // namespace Monetization
