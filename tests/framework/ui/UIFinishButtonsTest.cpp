// The finish window's ways on (menu, again, next) on a sequence of two maps, and its two requests
// for an interstitial: when it opens and when it is closed.

#include "framework/ui/UIScreensFixture.h"

#include "app/TestMap.h"
#include "controller/Events/Events.h"
#include "engine/device/Device.h"
#include "framework/Core/SaveManager.h"
#include "framework/UI/Windows/UIFinishWindow.h"
#include "framework/UI/Windows/UIMenuWindow.h"
#include "kitbase/Events/EventHandler.h"
#include "monetization/MonetizationManager.h"
#include "monetization/Platforms/MonetizationPlatforms.h"
#include "support/FakeAdPlatform.h"

namespace
{

using Framework::GameFinish;
using Framework::UI::Windows::UIFinishWindow;

// Forces matches to a chosen result on a two-map sequence, then checks where the finish window's
// buttons lead and when an interstitial is requested. PlayUntilDecided is the common path: it
// waits until no game is left, starts one, waits for the match and raises the finish event itself.
// The fake ad platform goes in before the main scene starts and is reset after the fixture's own
// teardown. Requests are counted in m_Requests by way of the lost-connection event while the
// device is forced offline.
class UIFinishButtonsTest : public Tests::UIScreensFixture
{
public:
    // Public because test bodies live in classes derived from this one, and C++ does not let them
    // form a pointer to a protected member through the base class name.
    void LostConnection() { ++m_Requests; }

protected:
    void SetUp() override
    {
        UIScreensFixture::SetUp();
        m_Ads = std::make_shared<Tests::FakeAdPlatform>();
        Monetization::MonetizationPlatforms::SetAds(m_Ads);
        StartMainScene({App::TestMap::DataPath, App::TestMap::DataPath});
        Frame();
    }

    void TearDown() override
    {
        UIScreensFixture::TearDown();
        Monetization::MonetizationPlatforms::DomainReset();
    }

    // A failed assertion in here only leaves this helper, so a caller that must stop has to check
    // HasFatalFailure afterwards.
    void PlayUntilDecided(GameFinish finish)
    {
        ASSERT_TRUE(RunUntil([&] { return GameGone(); }));
        Framework::FrameworkManager::Instance()->StartGame();
        ASSERT_TRUE(RunUntil([&] { return MatchUnderWay(); }));
        Kitbase::EventHandler::Execute(Events::OnGameFinished, finish);
        Frame();
    }

    std::shared_ptr<Tests::FakeAdPlatform> m_Ads;
    int m_Requests = 0;
};

TEST_F(UIFinishButtonsTest, MenuAgainAndNextGoWhereTheySay)
{
    struct Case
    {
        GameFinish Finish;
        const char* Button;
        bool MapCompleted;
        bool PlaysOn;
    };
    // Next completes the map even after a loss, while Menu does so only after a win and Again
    // replays the same map.
    for (const Case& c : {Case{GameFinish::Win, "Menu", true, false}, Case{GameFinish::Lose, "Menu", false, false},
                          Case{GameFinish::Lose, "Again", false, true}, Case{GameFinish::Lose, "Next", true, true},
                          Case{GameFinish::Win, "Next", true, true}})
    {
        SCOPED_TRACE(std::string(c.Finish == GameFinish::Win ? "win, " : "loss, ") + c.Button);
        PlayUntilDecided(c.Finish);
        if (HasFatalFailure())
        {
            return;
        }
        // Read after the finish but before the click, so the comparison below measures what the
        // button did.
        const int map = Framework::SaveManager::SavedMap();
        UIFinishWindow* window = Find<UIFinishWindow>();
        ASSERT_TRUE(window->IsOpened());
        Click(*ButtonNamed(*window, c.Button));
        EXPECT_FALSE(window->IsOpened());
        // The sequence wraps: completing map 1 of the maps 0 and 1 gives (1 + 1) % 2 = 0.
        EXPECT_EQ(Framework::SaveManager::SavedMap(), c.MapCompleted ? (map + 1) % 2 : map);
        if (c.PlaysOn)
        {
            EXPECT_TRUE(RunUntil([&] { return MatchUnderWay(); })) << "a new match starts by itself";
        }
        else
        {
            EXPECT_TRUE(RunUntil([&] { return GameGone(); }));
            EXPECT_TRUE(Framework::UIManager::Instance()->MenuWindow()->IsOpened());
        }
        // Again and Next leave a match running, which has to end or the next case would wait in
        // vain for the game to be gone.
        Framework::FrameworkManager::Instance()->EndGame(false);
    }
}

TEST_F(UIFinishButtonsTest, AnInterstitialIsAskedForAsTheWindowOpensAndAgainAsItCloses)
{
    // Offline, every request shows up as the lost-connection notice.
    Monetization::MonetizationManager::OnLostConnection().AddListener(
        Kitbase::Action<>::Bind(this, &UIFinishButtonsTest::LostConnection));
    // The first interstitial of a run shows as soon as it has loaded; the game's requests come after.
    ASSERT_TRUE(RunUntil([&] { return !m_Ads->Placements.empty(); }));
    Runtime().GetDevice().SetForcedOffline(true);

    PlayUntilDecided(GameFinish::Win);
    EXPECT_EQ(m_Requests, 1);
    // The popup over everything holds the game until the device is online again.
    Runtime().GetDevice().SetForcedOffline(false);
    Frame();
    // Offline once more before the click, so that the request made on closing is counted too.
    Runtime().GetDevice().SetForcedOffline(true);
    Click(*ButtonNamed(*Find<UIFinishWindow>(), "Menu"));
    EXPECT_EQ(m_Requests, 2);
    Monetization::MonetizationManager::OnLostConnection().RemoveListener(
        Kitbase::Action<>::Bind(this, &UIFinishButtonsTest::LostConnection));
}

} // namespace
