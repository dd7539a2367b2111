/*
 * Drives the advertising services from one component that outlives scene changes. OnCreate()
 * registers the instance, OnStart() starts attribution, mediation and the revenue bridge, and
 * OnUpdate() polls the ad platform. The platform answers through listener lists: its initialised
 * event subscribes the interstitial handlers and requests the first load, and later events show,
 * reload or retry. The mediation key and the lost-connection list belong to the class and not to
 * an instance, and last until DomainReset().
 */
#include "monetization/MonetizationManager.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "kitbase/Singletons/KitbaseDomain.h"
#include "monetization/Ads/IAdPlatform.h"
#include "monetization/Platforms/MonetizationPlatforms.h"
#include "monetization/keys.h"

#include <algorithm>
#include <memory>

namespace Monetization
{
namespace
{
// The game's frame rate; the climbing plays the same at any rate, as it keeps to the physics steps.
constexpr int GameFrameRate = 60;
constexpr const char* Tag = "[MonetizationManager] ";

// Class-wide objects made on first use. A null pointer means not made yet, which is also the state
// DomainReset() returns them to.
struct ClassState
{
    std::unique_ptr<std::string> MediationSdkKey;
    std::unique_ptr<Kitbase::ListenerList<>> OnLostConnection;
};

ClassState& Shared()
{
    static ClassState state;
    // The comma expression gives the static a value, so the reset hook is added on the first call
    // to Shared() and not again on later ones.
    static const bool registered =
        (Kitbase::KitbaseDomain::AddResetHook(&MonetizationManager::DomainReset), true);
    (void)registered;
    return state;
}

// Adds (or removes) one handler of the orchestrator to a platform's listener list.
template <class... Args>
void Listen(Kitbase::ListenerList<Args...>& list, MonetizationManager* self,
            void (MonetizationManager::*method)(Args...), bool add)
{
    // Built the same way for both directions: removal is handed a new Action for the same object
    // and method, not the one that was added.
    const Kitbase::Action<Args...> action = Kitbase::Action<Args...>::Bind(self, method);
    if (add)
    {
        list.AddListener(action);
    }
    else
    {
        list.RemoveListener(action);
    }
}

// Seconds to wait after the given number of failures in a row: 1 gives 2, 3 gives 8, and 6 or more
// give 64. The cap also keeps the shift from overflowing when failures go on for long.
float RetryDelay(int attempt)
{
    return static_cast<float>(1 << std::min(MonetizationManager::MaxRetryExponent, attempt));
}
} // namespace

const std::string& MonetizationManager::MediationSdkKey()
{
    ClassState& state = Shared();
    // The key is fetched once and then kept, so a changed setting is seen here only after
    // DomainReset().
    if (!state.MediationSdkKey)
    {
        state.MediationSdkKey = std::make_unique<std::string>(keys::MediationSdkKey());
    }
    return *state.MediationSdkKey;
}

Kitbase::ListenerList<>& MonetizationManager::OnLostConnection()
{
    ClassState& state = Shared();
    if (!state.OnLostConnection)
    {
        state.OnLostConnection = std::make_unique<Kitbase::ListenerList<>>();
    }
    return *state.OnLostConnection;
}

void MonetizationManager::SetOnLostConnection(Kitbase::ListenerList<> listeners)
{
    OnLostConnection() = std::move(listeners);
}

bool MonetizationManager::IsConnectedToNetwork()
{
    // Exists() is tested first, so with no runtime the answer is false and Current() is not
    // called.
    return Engine::Runtime::Exists() && Engine::Runtime::Current().GetDevice().InternetReachability() !=
                                            Engine::NetworkReachability::NotReachable;
}

// The key and list objects are destroyed here, so references obtained earlier from
// MediationSdkKey() or OnLostConnection() must not be used afterwards. The next call to either
// makes a new object.
void MonetizationManager::DomainReset()
{
    s_Instance = nullptr;
    Shared().MediationSdkKey.reset();
    Shared().OnLostConnection.reset();
}

void MonetizationManager::OnCreate()
{
    // Called for its side effect: the reset hook is in place before s_Instance is set.
    Shared();
    Engine::Runtime& runtime = Engine::Runtime::Current();
    runtime.MarkSurviveSceneChanges(Owner());
    // A second orchestrator destroys its own object and leaves the first in charge. Its
    // m_Registered stays false, which makes OnStart() and OnDestroy() return at once, so it
    // neither starts the platforms nor clears the instance.
    if (s_Instance && s_Instance.Get() != this)
    {
        runtime.Destroy(Owner());
        return;
    }
    s_Instance = this;
    m_Registered = true;
    m_InterstitialUnitId = keys::InterstitialUnitId();
    m_RewardedUnitId = keys::RewardedUnitId();
}

void MonetizationManager::OnStart()
{
    if (!m_Registered)
    {
        return;
    }
    Engine::Runtime::Current().GetClock().SetTargetFrameRate(GameFrameRate);
    // Attribution comes first so that m_AttributionUserId is filled before any impression's
    // revenue can be tracked with it.
    ConnectAttribution();
    InitializeMediation();
    InitializeRevenueBridge();
}

void MonetizationManager::OnUpdate()
{
    // Null until InitializeMediation() has run, and again after Unsubscribe().
    if (m_Ads)
    {
        m_Ads->Poll(Engine::Runtime::Current().GetClock().UnscaledDeltaTime());
    }
}

void MonetizationManager::OnDestroy()
{
    if (!m_Registered)
    {
        return;
    }
    if (Engine::UIButton* button = m_FirstButton.Get())
    {
        button->OnClick().RemoveListener(this, &MonetizationManager::OnFirstButtonPressed);
    }
    Unsubscribe();
    // After a DomainReset() another orchestrator may have registered, so the reference is cleared
    // only while it still names this one.
    if (s_Instance.Get() == this)
    {
        s_Instance = nullptr;
    }
}

void MonetizationManager::ConnectAttribution()
{
    IAttributionPlatform& attribution = MonetizationPlatforms::Attribution();
    attribution.Start(keys::AttributionApiKey());
    attribution.SetAppStoreType(AppStoreType::GooglePlay);
    attribution.SetCustomerUserId(CustomerUserId);
    // Read back from the platform instead of copied from the constant, so revenue records carry
    // the id that the platform itself reports.
    m_AttributionUserId = attribution.CustomerUserId();
    attribution.Connect();
}

void MonetizationManager::InitializeMediation()
{
    m_Ads = MonetizationPlatforms::Ads();
    // Subscribed before Initialize(), so the event is not missed even if the platform raises it
    // during that call.
    Listen(m_Ads->OnSdkInitialized(), this, &MonetizationManager::OnSdkInitialized, true);
    m_Ads->SetSdkKey(MediationSdkKey());
    m_Ads->Initialize();
}

void MonetizationManager::InitializeRevenueBridge()
{
    MonetizationPlatforms::RevenueBridge().Initialize(keys::RevenueBridgeAppId(),
                                                      keys::RevenueBridgeAppKey());
}

void MonetizationManager::OnSdkInitialized()
{
    // Set before the first load is requested, so the choice is in place for every load this class
    // makes.
    m_Ads->SetDoNotSell(true);
    Engine::Log::Info(std::string(Tag) + "Ad platform initialised");
    InitializeInterstitialAds();
}

void MonetizationManager::InitializeInterstitialAds()
{
    if (!m_Ads)
    {
        return;
    }
    // The handlers are added once but a load is requested on each call: two calls give one set of
    // handlers and two load requests. Without the flag each event would be handled twice.
    if (!m_InterstitialSubscribed)
    {
        m_InterstitialSubscribed = true;
        SubscribeInterstitial(true);
    }
    LoadInterstitial();
}

void MonetizationManager::LoadInterstitial()
{
    if (m_Ads)
    {
        m_Ads->LoadInterstitial(m_InterstitialUnitId);
    }
}

void MonetizationManager::InitializeRewardedAds()
{
    if (!m_Ads)
    {
        return;
    }
    if (!m_RewardedSubscribed)
    {
        m_RewardedSubscribed = true;
        SubscribeRewarded(true);
    }
    LoadRewardedAd();
}

void MonetizationManager::LoadRewardedAd()
{
    if (m_Ads)
    {
        m_Ads->LoadRewarded(m_RewardedUnitId);
    }
}

// Adds or removes the whole set of handlers. One list serves both directions, so a handler added
// here is also removed on destruction. m_Ads must not be null; both callers check it first.
void MonetizationManager::SubscribeInterstitial(bool add)
{
    AdEvents& events = m_Ads->Interstitial();
    using M = MonetizationManager;
    Listen(events.OnAdLoaded, this, &M::OnInterstitialLoaded, add);
    Listen(events.OnAdLoadFailed, this, &M::OnInterstitialLoadFailed, add);
    Listen(events.OnAdDisplayed, this, &M::OnInterstitialDisplayed, add);
    Listen(events.OnAdClicked, this, &M::OnInterstitialClicked, add);
    Listen(events.OnAdHidden, this, &M::OnInterstitialHidden, add);
    Listen(events.OnAdDisplayFailed, this, &M::OnInterstitialDisplayFailed, add);
    Listen(events.OnAdRevenuePaid, this, &M::OnInterstitialRevenuePaid, add);
}

void MonetizationManager::SubscribeRewarded(bool add)
{
    AdEvents& events = m_Ads->Rewarded();
    using M = MonetizationManager;
    Listen(events.OnAdLoaded, this, &M::OnRewardedLoaded, add);
    Listen(events.OnAdLoadFailed, this, &M::OnRewardedLoadFailed, add);
    Listen(events.OnAdDisplayed, this, &M::OnRewardedDisplayed, add);
    Listen(events.OnAdClicked, this, &M::OnRewardedClicked, add);
    Listen(events.OnAdRevenuePaid, this, &M::OnRewardedRevenuePaid, add);
    Listen(events.OnAdHidden, this, &M::OnRewardedHidden, add);
    Listen(events.OnAdDisplayFailed, this, &M::OnRewardedDisplayFailed, add);
    Listen(events.OnAdReceivedReward, this, &M::OnRewardedReceivedReward, add);
}

// Undoes the subscriptions on the platform held in m_Ads, going by the two flags to leave out sets
// that were not added. With m_Ads null afterwards, the load and show methods do nothing.
void MonetizationManager::Unsubscribe()
{
    if (!m_Ads)
    {
        return;
    }
    Listen(m_Ads->OnSdkInitialized(), this, &MonetizationManager::OnSdkInitialized, false);
    if (m_InterstitialSubscribed)
    {
        SubscribeInterstitial(false);
    }
    if (m_RewardedSubscribed)
    {
        SubscribeRewarded(false);
    }
    m_Ads = nullptr;
}

void MonetizationManager::ShowInterstitial()
{
    if (!IsConnectedToNetwork())
    {
        // Not remembered: the popup waits for the connection, and the next request tries again.
        OnLostConnection().Invoke();
        return;
    }
    // At most one showing is pending: a new request stops the waiting routine and starts its own,
    // so two quick requests do not show two advertisements.
    if (m_ShowInterstitialRoutine)
    {
        StopRoutine(m_ShowInterstitialRoutine);
        m_ShowInterstitialRoutine = {};
    }
    m_ShowInterstitialRoutine = StartRoutine(ShowInterstitialWithDelay());
}

Engine::Routine MonetizationManager::ShowInterstitialWithDelay()
{
    co_await Engine::WaitFrames{0};
    // Readiness is tested after the wait, not when the request was made. If nothing is ready the
    // request lapses, and the handle below is cleared in either case.
    if (m_Ads && m_Ads->IsInterstitialReady(m_InterstitialUnitId))
    {
        Engine::Log::Info("InterstitialReady");
        m_Ads->ShowInterstitial(m_InterstitialUnitId,
                                "version " + Engine::Runtime::Current().GetDevice().Version());
    }
    m_ShowInterstitialRoutine = {};
}

// Acts at once, without the routine or the connection check that ShowInterstitial() uses. Nothing
// happens unless a rewarded advertisement has loaded.
void MonetizationManager::ShowRewarded()
{
    if (m_Ads && m_Ads->IsRewardedReady(m_RewardedUnitId))
    {
        m_Ads->ShowRewarded(m_RewardedUnitId);
    }
}

// Takes a member function pointer so that both load-failure handlers can share the wait, each
// passing its own load method.
Engine::Routine MonetizationManager::Invoke(void (MonetizationManager::*method)(), float seconds)
{
    co_await Engine::WaitSeconds{seconds};
    (this->*method)();
}

void MonetizationManager::ReportEvent(const std::string& message)
{
    (void)message;
}

void MonetizationManager::PopupOpen(Engine::SceneObject& window)
{
    window.SetActive(true);
}

void MonetizationManager::PopupClose(Engine::SceneObject& window)
{
    window.SetActive(false);
}

void MonetizationManager::OpenUrl(const std::string& url)
{
    Engine::Runtime::Current().GetDevice().OpenUrl(url);
}

void MonetizationManager::OnButtonPressShowInterstitialInitialization()
{
    if (Engine::UIButton* button = m_FirstButton.Get())
    {
        button->OnClick().AddListener(this, &MonetizationManager::OnFirstButtonPressed);
    }
}

void MonetizationManager::OnFirstButtonPressed()
{
    // The flag starts true and means that the first showing has not been requested yet. This
    // handler and OnInterstitialLoaded() both test and clear it, so between them they make that
    // request once.
    if (m_PressedFirstButton)
    {
        ShowInterstitial();
        m_PressedFirstButton = false;
    }
}

void MonetizationManager::OnInterstitialLoaded(const std::string&, const AdInfo&)
{
    if (m_PressedFirstButton)
    {
        // The first advertisement of a run is shown the moment it has loaded, whatever is on screen.
        ShowInterstitial();
        m_PressedFirstButton = false;
    }
    // A success ends the run of failures, so the next failure waits 2 s again and not the longer
    // delay reached before.
    m_RetryAttemptInterstitial = 0;
}

void MonetizationManager::OnInterstitialLoadFailed(const std::string&, const AdError&)
{
    // Counted before the delay is worked out, so the first failure waits 2 s and not 1 s; the
    // fourth in a row waits 16 s.
    ++m_RetryAttemptInterstitial;
    const float delay = RetryDelay(m_RetryAttemptInterstitial);
    Engine::Log::Info(std::string(Tag) + "Interstitial load failed; retrying in " +
                      std::to_string(static_cast<int>(delay)) + " s");
    StartRoutine(Invoke(&MonetizationManager::LoadInterstitial, delay));
}

void MonetizationManager::OnInterstitialDisplayed(const std::string&, const AdInfo&) {}

void MonetizationManager::OnInterstitialClicked(const std::string&, const AdInfo&) {}

// Showing does not load anything by itself, so the next interstitial is requested as soon as this
// one closes.
void MonetizationManager::OnInterstitialHidden(const std::string&, const AdInfo&)
{
    LoadInterstitial();
}

// A failed showing requests a new load directly, without the growing delay, which is kept for
// failed loads.
void MonetizationManager::OnInterstitialDisplayFailed(const std::string&, const AdError&, const AdInfo&)
{
    LoadInterstitial();
}

void MonetizationManager::OnInterstitialRevenuePaid(const std::string&, const AdInfo& info)
{
    // Joins the impression's details with the user id stored by ConnectAttribution(), so the
    // bridge can tie the revenue to that user.
    MonetizationPlatforms::RevenueBridge().Track(
        RevenueRecord{keys::AttributionPlatformName(), m_AttributionUserId, info});
}

void MonetizationManager::OnRewardedLoaded(const std::string&, const AdInfo&)
{
    m_RetryAttemptRewarded = 0;
}

// Same scheme as for interstitials but with a separate counter, so failures of one kind do not
// lengthen the other's delay.
void MonetizationManager::OnRewardedLoadFailed(const std::string&, const AdError&)
{
    ++m_RetryAttemptRewarded;
    StartRoutine(Invoke(&MonetizationManager::LoadRewardedAd, RetryDelay(m_RetryAttemptRewarded)));
}

void MonetizationManager::OnRewardedDisplayed(const std::string&, const AdInfo&) {}

void MonetizationManager::OnRewardedClicked(const std::string&, const AdInfo&) {}

void MonetizationManager::OnRewardedRevenuePaid(const std::string&, const AdInfo&) {}

void MonetizationManager::OnRewardedHidden(const std::string&, const AdInfo&)
{
    // Requests the next rewarded advertisement, as ShowRewarded() only shows one that is already
    // loaded.
    LoadRewardedAd();
}

void MonetizationManager::OnRewardedDisplayFailed(const std::string&, const AdError&, const AdInfo&)
{
    LoadRewardedAd();
}

void MonetizationManager::OnRewardedReceivedReward(const std::string&, const std::string&, int, const AdInfo&)
{
}

} // namespace Monetization
