// When interstitials are loaded, shown and retried: the first one of a run at once, then only at
// the game's requests; failed loads again after 2, 4, ... 64 s; nothing but the lost-connection
// notice while offline.

#include "support/FakeAdPlatform.h"

#include "engine/device/Device.h"
#include "engine/runtime/Runtime.h"
#include "kitbase/Singletons/KitbaseDomain.h"
#include "monetization/MonetizationManager.h"
#include "monetization/Platforms/MonetizationPlatforms.h"
#include "monetization/keys.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{

using Monetization::MonetizationManager;

class InterstitialFlow : public ::testing::Test
{
public:
    void LostConnection() { ++m_LostConnections; }

protected:
    void SetUp() override
    {
        Kitbase::KitbaseDomain::Reset();
        m_Runtime = std::make_unique<Engine::Runtime>();
        Monetization::MonetizationSettings settings;
        settings.InterstitialUnitId = "0123456789abcdef";
        Monetization::keys::Configure(settings);
        m_Ads = std::make_shared<Tests::FakeAdPlatform>();
        Monetization::MonetizationPlatforms::SetAds(m_Ads);
    }

    void TearDown() override
    {
        m_Runtime.reset();
        Kitbase::KitbaseDomain::Reset();
    }

    MonetizationManager& CreateManager()
    {
        return m_Runtime->CreateObject("MonetizationManager").AddComponent<MonetizationManager>();
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            m_Runtime->RunFrame(1.0 / 60.0);
        }
    }

    std::unique_ptr<Engine::Runtime> m_Runtime;
    std::shared_ptr<Tests::FakeAdPlatform> m_Ads;
    int m_LostConnections = 0;
};

TEST_F(InterstitialFlow, TheFirstLoadedIsShownAtOnceAndLaterOnesOnlyWhenAskedFor)
{
    MonetizationManager& manager = CreateManager();
    const std::string unit = manager.InterstitialUnitId();
    Frames(3);
    ASSERT_EQ(m_Ads->Placements.size(), 1u) << "the first interstitial to load is shown as it loads";
    EXPECT_EQ(m_Ads->Placements[0], "version " + m_Runtime->GetDevice().Version());

    // Closing it reloads at once; the new one waits for a request.
    m_Ads->Close(unit);
    Frames(3);
    EXPECT_EQ(m_Ads->LoadTimes.size(), 2u);
    EXPECT_EQ(m_Ads->Placements.size(), 1u);

    // The finish window opens: shown. Its close button: nothing new has loaded, so nothing.
    manager.ShowInterstitial();
    EXPECT_EQ(m_Ads->Placements.size(), 2u);
    Frames(2);
    manager.ShowInterstitial();
    Frames(2);
    EXPECT_EQ(m_Ads->Placements.size(), 2u);

    // Once the player has closed it, the next one loads, and the next request shows it.
    m_Ads->Close(unit);
    Frames(2);
    manager.ShowInterstitial();
    EXPECT_EQ(m_Ads->Placements.size(), 3u);
    EXPECT_FALSE(manager.PressedFirstButton());
}

TEST_F(InterstitialFlow, FailedLoadsAreRetriedAfterDoublingDelaysUpTo64Seconds)
{
    m_Ads->FailLoads = true;
    MonetizationManager& manager = CreateManager();
    const std::vector<float> expected = {2, 4, 8, 16, 32, 64, 64};
    const int frames = 60 * (2 + 4 + 8 + 16 + 32 + 64 + 64 + 5);
    for (int i = 0; i < frames && m_Ads->LoadTimes.size() <= expected.size(); ++i)
    {
        Frames(1);
    }
    ASSERT_EQ(m_Ads->LoadTimes.size(), expected.size() + 1);
    // Each failure is heard one poll after its load; the reload comes in the first frame past the delay.
    constexpr float FrameSlack = 2.5f / 60.0f;
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR(m_Ads->LoadTimes[i + 1] - m_Ads->LoadTimes[i], expected[i], FrameSlack) << "retry " << i + 1;
    }

    // One success resets the delay: the next failure waits 2 s again.
    m_Ads->FailLoads = false;
    Frames(60 * 65);
    EXPECT_EQ(manager.RetryAttemptInterstitial(), 0);
    m_Ads->FailLoads = true;
    const size_t before = m_Ads->LoadTimes.size();
    manager.LoadInterstitial();
    Frames(60 * 3);
    ASSERT_EQ(m_Ads->LoadTimes.size(), before + 2);
    EXPECT_NEAR(m_Ads->LoadTimes[before + 1] - m_Ads->LoadTimes[before], 2.0f, FrameSlack);
}

TEST_F(InterstitialFlow, OfflineRequestsRaiseLostConnectionAndAreNotRemembered)
{
    MonetizationManager& manager = CreateManager();
    MonetizationManager::OnLostConnection().AddListener(
        Kitbase::Action<>::Bind(this, &InterstitialFlow::LostConnection));
    Frames(3);
    m_Ads->Close(manager.InterstitialUnitId());
    Frames(3);
    ASSERT_EQ(m_Ads->Placements.size(), 1u);

    Engine::Device& device = m_Runtime->GetDevice();
    device.SetForcedOffline(true);
    EXPECT_FALSE(MonetizationManager::IsConnectedToNetwork());
    manager.ShowInterstitial();
    EXPECT_EQ(m_LostConnections, 1);
    EXPECT_EQ(m_Ads->Placements.size(), 1u);

    // The network comes back: the dropped request stays dropped; the next one is shown.
    device.SetForcedOffline(false);
    EXPECT_TRUE(MonetizationManager::IsConnectedToNetwork());
    Frames(5);
    EXPECT_EQ(m_Ads->Placements.size(), 1u);
    manager.ShowInterstitial();
    EXPECT_EQ(m_Ads->Placements.size(), 2u);
    EXPECT_EQ(m_LostConnections, 1);
}

TEST_F(InterstitialFlow, ASecondOrchestratorRemovesItself)
{
    MonetizationManager& first = CreateManager();
    Engine::Ref<MonetizationManager> second = &CreateManager();
    EXPECT_EQ(MonetizationManager::Instance(), &first);
    Frames(3);
    EXPECT_FALSE(second);
    EXPECT_EQ(MonetizationManager::Instance(), &first);
    EXPECT_EQ(m_Ads->LoadTimes.size(), 1u) << "only the registered orchestrator loads";
}

} // namespace
