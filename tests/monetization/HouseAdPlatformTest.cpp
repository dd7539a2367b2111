// The house-ad stand-in on its own: which loads fail (the settings' count, and every load made
// offline) and when a shown card may be closed.

#include "monetization/Ads/HouseAdPlatform.h"
#include "engine/device/Device.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

namespace
{

using Monetization::AdError;
using Monetization::AdInfo;
using Monetization::HouseAdConfig;
using Monetization::HouseAdPlatform;

// Counts what the platform reports.
struct Journal
{
    int Loaded = 0;
    int Failed = 0;
    int Hidden = 0;
    void OnLoaded(const std::string&, const AdInfo&) { ++Loaded; }
    void OnFailed(const std::string&, const AdError&) { ++Failed; }
    void OnHidden(const std::string&, const AdInfo&) { ++Hidden; }

    // The bound actions hold this journal's address, so it must stay where it is for as long as
    // the platform may report. Both tests listen before Initialize, so no report is missed.
    void Listen(HouseAdPlatform& ads)
    {
        ads.Interstitial().OnAdLoaded.AddListener(
            Kitbase::Action<const std::string&, const AdInfo&>::Bind(this, &Journal::OnLoaded));
        ads.Interstitial().OnAdLoadFailed.AddListener(
            Kitbase::Action<const std::string&, const AdError&>::Bind(this, &Journal::OnFailed));
        ads.Interstitial().OnAdHidden.AddListener(
            Kitbase::Action<const std::string&, const AdInfo&>::Bind(this, &Journal::OnHidden));
    }
};

HouseAdConfig InstantLoads(int failLoads)
{
    HouseAdConfig config;
    // With no loading time, a load can finish in a poll that advances no time.
    config.LoadSeconds = 0.0f;
    config.FailLoads = failLoads;
    return config;
}

void Load(HouseAdPlatform& ads)
{
    ads.LoadInterstitial("unit");
    // The request alone reports nothing the tests wait for; the outcome is counted once the
    // platform is polled.
    ads.Poll(0.0f);
}

TEST(HouseAdPlatform, LoadsFailAsTheSettingsSayAndWhileOffline)
{
    struct Case
    {
        int FailLoads;
        bool Offline;
        int LoadsBeforeSuccess; // -1: none succeeds in five
    } cases[] = {{0, false, 0}, {2, false, 2}, {HouseAdConfig::EveryLoadFails, false, -1}, {0, true, -1}};
    for (const Case& c : cases)
    {
        // Each case gets its own runtime, so the forced offline state does not carry over into the
        // next.
        Engine::Runtime runtime;
        runtime.GetDevice().SetForcedOffline(c.Offline);
        HouseAdPlatform ads(InstantLoads(c.FailLoads));
        Journal journal;
        journal.Listen(ads);
        ads.Initialize();
        ads.Poll(0.0f);
        int failedFirst = 0;
        // Stops at the first success or after five tries. With FailLoads 2, tries one and two
        // raise Failed to 2, the third loads, and failedFirst stays 2.
        for (int attempt = 0; attempt < 5 && journal.Loaded == 0; ++attempt)
        {
            Load(ads);
            failedFirst = journal.Failed;
        }
        // With no success the failure count says nothing about when one would come, so it is
        // replaced by -1 to match the table.
        EXPECT_EQ(journal.Loaded == 0 ? -1 : failedFirst, c.LoadsBeforeSuccess)
            << "failLoads " << c.FailLoads << (c.Offline ? ", offline" : "");
    }
}

TEST(HouseAdPlatform, ACardMayBeClosedOnlyAfterItsDelay)
{
    Engine::Runtime runtime;
    HouseAdPlatform ads(InstantLoads(0));
    ads.SetAttended(true);
    Journal journal;
    journal.Listen(ads);
    ads.Initialize();
    ads.Poll(0.0f);
    Load(ads);
    ASSERT_TRUE(ads.IsInterstitialReady("unit"));
    ads.ShowInterstitial("unit", "version 1");
    ads.Poll(1.5f);
    EXPECT_NE(ads.ShowingCard(), nullptr);
    // A refused close changes nothing: the card stays up and can still be closed later.
    EXPECT_FALSE(ads.CloseShowing()) << "closable only after two seconds";
    EXPECT_NEAR(ads.SecondsUntilClosable(), 0.5f, 1e-4f);
    // Brings the total to exactly 2 s (1.5 + 0.5), so the limit itself already counts as closable.
    ads.Poll(0.5f);
    EXPECT_TRUE(ads.CloseShowing());
    // One more poll, with no time passing, before the card is checked as gone and its hiding as
    // reported once.
    ads.Poll(0.0f);
    EXPECT_EQ(ads.ShowingCard(), nullptr);
    EXPECT_EQ(journal.Hidden, 1);
    EXPECT_FALSE(ads.IsInterstitialReady("unit")) << "a shown advertisement is used up";
}

} // namespace
