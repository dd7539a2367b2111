#pragma once
// The ad platform that stands in for a mediation SDK: it serves our own house advertisements (a card
// for a skin or a map of this game), each load taking a while and failing when the settings say so.
// A shown card covers the screen and may be closed once it has been up for its close delay; when
// nobody is there to close it (no window), it closes itself then.

#include "engine/core/Ref.h"
#include "monetization/Ads/HouseAdConfig.h"
#include "monetization/Ads/IAdPlatform.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Monetization
{

class HouseAdScreen;

class HouseAdPlatform final : public IAdPlatform
{
public:
    explicit HouseAdPlatform(HouseAdConfig config = {});

    void SetSdkKey(const std::string& key) override { m_HasKey = !key.empty(); }
    void Initialize() override;
    bool IsInitialized() const override { return m_Initialized; }
    void SetDoNotSell(bool doNotSell) override { m_DoNotSell = doNotSell; }

    void LoadInterstitial(const std::string& unitId) override { Load(m_InterstitialSlot, unitId); }
    bool IsInterstitialReady(const std::string& unitId) const override;
    void ShowInterstitial(const std::string& unitId, const std::string& placement) override;

    void LoadRewarded(const std::string& unitId) override { Load(m_RewardedSlot, unitId); }
    bool IsRewardedReady(const std::string& unitId) const override;
    void ShowRewarded(const std::string& unitId) override;

    void Poll(float unscaledDelta) override;

    // Whether someone can close a shown card (a window is open); else it closes itself when it may.
    void SetAttended(bool attended) { m_Attended = attended; }
    // Whether cards are drawn on a screen of their own (a window is open); headless runs and tests
    // keep the screen free of them.
    void SetDrawn(bool drawn) { m_Drawn = drawn; }
    // Loads that fail before the rest succeed (HouseAdConfig::EveryLoadFails: all of them).
    void SetFailLoads(int count) { m_Config.FailLoads = count; }
    bool DoNotSell() const { return m_DoNotSell; }

    // The card on screen, or nullptr.
    const HouseAdConfig::Card* ShowingCard() const;
    // Counts the showings of this run: a card on screen now has the latest number.
    int ShowingNumber() const { return m_Showings; }
    // Seconds until the shown card may be closed (0 once it may).
    float SecondsUntilClosable() const;
    // The player's close: refused (false) before the close delay has passed.
    bool CloseShowing();
    void ClickShowing();

private:
    struct Slot
    {
        std::string Format;
        std::string UnitId{};
        bool Loading = false;
        float LoadLeft = 0.0f;
        std::optional<size_t> ReadyCard{};
    };

    struct Showing
    {
        Slot* From = nullptr;
        AdInfo Info;
        size_t Card = 0;
        float ShownFor = 0.0f;
    };

    void Load(Slot& slot, const std::string& unitId);
    void FinishLoad(Slot& slot);
    void Show(Slot& slot, const std::string& unitId, const std::string& placement);
    AdEvents& EventsOf(const Slot& slot);
    AdInfo InfoFor(const Slot& slot, size_t card, const std::string& placement) const;
    void Queue(std::function<void()> event) { m_Pending.push_back(std::move(event)); }
    // The screen cards are shown on, made with the first card (and again if a run lost it).
    void EnsureScreen();

    HouseAdConfig m_Config;
    Slot m_InterstitialSlot{"INTERSTITIAL"};
    Slot m_RewardedSlot{"REWARDED"};
    std::optional<Showing> m_Showing;
    Engine::Ref<HouseAdScreen> m_Screen;
    std::vector<std::function<void()>> m_Pending;
    std::vector<std::function<void()>> m_Delivering;
    int m_LoadsFailed = 0;
    int m_Showings = 0;
    size_t m_NextCard = 0;
    bool m_HasKey = false;
    bool m_Initialized = false;
    bool m_DoNotSell = false;
    bool m_Attended = false;
    bool m_Drawn = false;
};

} // namespace Monetization
