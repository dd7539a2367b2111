// The no-connection popup: an advertisement asked for offline stops game time (waits, physics and
// tweens) while frames go on, for as long as the device stays offline, and no longer.

#include "framework/ui/UIScreensFixture.h"

#include "engine/device/Device.h"
#include "engine/time/Time.h"
#include "framework/UI/Windows/NoConnectionPopup.h"
#include "monetization/MonetizationManager.h"

namespace
{

using Framework::UI::NoConnectionPopup;

class NoConnectionPopupTest : public Tests::UIScreensFixture
{
protected:
    void SetUp() override
    {
        UIScreensFixture::SetUp();
        StartGame();
        Runtime().GetDevice().SetForcedOffline(true);
        Monetization::MonetizationManager::OnLostConnection().Invoke();
    }

    // Frames run and game time does not.
    void ExpectStill(int frames)
    {
        const float before = Engine::Time::Now();
        const int frame = Engine::Time::FrameCount();
        for (int i = 0; i < frames; ++i)
        {
            Frame();
        }
        EXPECT_EQ(Engine::Time::Now(), before);
        EXPECT_EQ(Engine::Time::FrameCount(), frame + frames);
    }
};

TEST_F(NoConnectionPopupTest, OfflineTheGameStandsStill)
{
    NoConnectionPopup* popup = Find<NoConnectionPopup>();
    ASSERT_TRUE(popup->IsOpened());
    EXPECT_TRUE(popup->Owner().ActiveSelf());
    EXPECT_EQ(Engine::Time::TimeScale(), 0.0f);
    ExpectStill(120);
    EXPECT_TRUE(popup->IsOpened()) << "there is no way to dismiss it";
}

TEST_F(NoConnectionPopupTest, TheGameGoesOnOnceTheNetworkReturns)
{
    ExpectStill(10);
    Engine::Device& device = Runtime().GetDevice();
    device.SetForcedOffline(false);
    device.SetReachabilityOverride(Engine::NetworkReachability::ViaCarrierDataNetwork);
    Frame();
    NoConnectionPopup* popup = Find<NoConnectionPopup>();
    EXPECT_FALSE(popup->IsOpened());
    EXPECT_FALSE(popup->Owner().ActiveSelf());
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
    const float before = Engine::Time::Now();
    Frame();
    EXPECT_GT(Engine::Time::Now(), before);
}

} // namespace
