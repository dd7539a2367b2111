// The local stand-ins end to end: house advertisements shown and closed, one revenue line per
// impression in the file beside the save, the install recorded once, and no key in the log.

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "kitbase/Singletons/KitbaseDomain.h"
#include "monetization/Ads/HouseAdPlatform.h"
#include "monetization/MonetizationManager.h"
#include "monetization/MonetizationSettings.h"
#include "monetization/Platforms/MonetizationPlatforms.h"
#include "monetization/Platforms/UtcClock.h"
#include "monetization/keys.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using Monetization::MonetizationManager;
using Monetization::MonetizationPlatforms;

// A file that is missing or cannot be opened reads as an empty string: the stream then yields no
// characters, so the caller sees no lines, and a JSON parse of the result throws.
std::string ReadAll(const fs::path& file)
{
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test starts from an empty folder, settings read from the shipped content, and a fixed
// clock. The class-wide state is reset on both sides of a test, since it would outlive the fixture
// object.
class RevenueRecords : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Kitbase::KitbaseDomain::Reset();
        // The process number keeps test processes running side by side out of each other's files.
        // Tests in one process share the name, hence the removal before the folder is made.
        m_Folder = fs::temp_directory_path() / ("ms-revenue-" + std::to_string(getpid()));
        fs::remove_all(m_Folder);
        fs::create_directories(m_Folder);
        std::vector<std::string> problems;
        ASSERT_TRUE(Monetization::MonetizationSettings::ReadFile(
            fs::path(MS_SOURCE_DIR) / "content" / Monetization::MonetizationSettings::RelativePath, "Keys", m_Settings,
            problems))
            << problems.front();
        // A fixed time lets the tests compare the recorded times as exact strings.
        Monetization::UtcClock::SetSource([] { return std::string("2026-12-25T12:00:00Z"); });
    }

    void TearDown() override
    {
        Monetization::UtcClock::SetSource({});
        Kitbase::KitbaseDomain::Reset();
        fs::remove_all(m_Folder);
    }

    // A run of the game as far as the ads go: the orchestrator on the stand-ins, frames of 1/60 s.
    void Run(int frames, bool askOnce)
    {
        // RunFrames owns the runtime, so the manager is destroyed before the platforms are reset.
        // Resetting inside RunFrames would take them away while the manager still lives. The files
        // stay in the folder for the next run to find.
        RunFrames(frames, askOnce);
        MonetizationPlatforms::DomainReset();
    }

    void RunFrames(int frames, bool askOnce)
    {
        Engine::Runtime runtime;
        // Keys and file paths are put in place before the manager is made, so it finds them from
        // its first moment.
        Monetization::keys::Configure(m_Settings);
        MonetizationPlatforms::SetStandIns({m_Folder / "save.attribution.json", m_Folder / "save.ad-revenue.jsonl"});
        auto& manager = runtime.CreateObject("MonetizationManager").AddComponent<MonetizationManager>();
        for (int i = 0; i < frames; ++i)
        {
            runtime.RunFrame(1.0 / 60.0);
            // The request follows the frame with index frames / 2: with 600 frames that is i =
            // 300, after 301 frames or about 5.02 s of game time.
            if (askOnce && i == frames / 2)
            {
                manager.ShowInterstitial();
            }
        }
    }

    fs::path m_Folder;
    Monetization::MonetizationSettings m_Settings;
};

TEST_F(RevenueRecords, EachImpressionAppendsOneJsonLineAndTheInstallIsRecordedOnce)
{
    // Made before the first run and kept to the end of the test, so the key check below covers the
    // log of both runs.
    Engine::LogCapture log;
    // The first advertisement shows as it loads and closes itself after 2 s with nobody there;
    // the reload is ready for the request at 5 s.
    Run(600, true);
    std::istringstream lines(ReadAll(m_Folder / "save.ad-revenue.jsonl"));
    std::vector<nlohmann::json> records;
    for (std::string line; std::getline(lines, line);)
    {
        // The parse throws on anything but one complete JSON document, so a record split over
        // lines or two records on one line fails the test here.
        records.push_back(nlohmann::json::parse(line));
    }
    // One impression comes from the advertisement shown on loading and one from the request
    // halfway through.
    ASSERT_EQ(records.size(), 2u);
    for (const nlohmann::json& record : records)
    {
        EXPECT_EQ(record["attribution_platform"], m_Settings.AttributionPlatformName);
        EXPECT_EQ(record["user_id"], MonetizationManager::CustomerUserId);
        EXPECT_EQ(record["ad_format"], "INTERSTITIAL");
        EXPECT_EQ(record["network"], "House");
        EXPECT_EQ(record["time"], "2026-12-25T12:00:00Z");
        EXPECT_TRUE(record["revenue"].is_number());
    }
    // The records are in the order shown, and the second showing takes a different card from the
    // first.
    EXPECT_EQ(records[0]["creative"], "SkinCard");
    EXPECT_EQ(records[1]["creative"], "MapCard");

    const nlohmann::json install = nlohmann::json::parse(ReadAll(m_Folder / "save.attribution.json"));
    EXPECT_EQ(install["install_time"], "2026-12-25T12:00:00Z");
    EXPECT_EQ(install["customer_user_id"], MonetizationManager::CustomerUserId);

    // A later run keeps the install and adds its own impressions.
    Monetization::UtcClock::SetSource([] { return std::string("2026-12-26T08:00:00Z"); });
    // 200 frames are about 3.3 s, enough for the advertisement that shows on loading, and no other
    // is asked for.
    Run(200, false);
    const nlohmann::json again = nlohmann::json::parse(ReadAll(m_Folder / "save.attribution.json"));
    // The clock has moved on a day, so an install recorded afresh would carry the new date.
    EXPECT_EQ(again["install_time"], "2026-12-25T12:00:00Z");
    EXPECT_EQ(again["install_id"], install["install_id"]);
    const std::string revenue = ReadAll(m_Folder / "save.ad-revenue.jsonl");
    // Two lines from the first run and one from the second. Counting line ends also requires the
    // last record to be closed by one, so that a later append starts on its own line.
    EXPECT_EQ(std::count(revenue.begin(), revenue.end(), '\n'), 3);

    // No identifier or key reaches the log or the files.
    const std::string files = revenue + ReadAll(m_Folder / "save.attribution.json");
    for (const std::string* secret : {&m_Settings.MediationSdkKey, &m_Settings.InterstitialUnitId,
                                      &m_Settings.AttributionApiKey, &m_Settings.RevenueBridgeAppId,
                                      &m_Settings.RevenueBridgeAppKey})
    {
        for (const Engine::LogCapture::Entry& entry : log.Entries())
        {
            EXPECT_EQ(entry.Text.find(*secret), std::string::npos) << entry.Text;
        }
        EXPECT_EQ(files.find(*secret), std::string::npos);
    }
}

TEST_F(RevenueRecords, ACardMayBeClosedOnlyAfterItsDelay)
{
    Engine::Runtime runtime;
    Monetization::HouseAdConfig config;
    config.LoadSeconds = 0.0f;
    Monetization::HouseAdPlatform ads(config);
    ads.SetAttended(true);
    int hidden = 0;
    // The listener is bound to an object and a member function, so this small type carries the
    // count out to the local variable.
    struct Counter
    {
        int* Count;
        void Hidden(const std::string&, const Monetization::AdInfo&) { ++*Count; }
    } counter{&hidden};
    ads.Interstitial().OnAdHidden.AddListener(
        Kitbase::Action<const std::string&, const Monetization::AdInfo&>::Bind(&counter, &Counter::Hidden));
    ads.Initialize();
    // The platform moves on only as it is polled here. A poll of zero seconds lets the start
    // finish, and the one after the load request suffices because LoadSeconds is zero.
    ads.Poll(0.0f);
    ads.LoadInterstitial("unit");
    ads.Poll(0.0f);
    ASSERT_TRUE(ads.IsInterstitialReady("unit"));
    ads.ShowInterstitial("unit", "version 1");
    ads.Poll(1.5f);
    EXPECT_NE(ads.ShowingCard(), nullptr);
    EXPECT_FALSE(ads.CloseShowing()) << "closable only after two seconds";
    // 2 s less the 1.5 s polled so far leaves 0.5 s.
    EXPECT_NEAR(ads.SecondsUntilClosable(), 0.5f, 1e-4f);
    // 1.5 + 0.5 makes exactly 2 s, so this also checks that the limit itself counts as closable.
    ads.Poll(0.5f);
    EXPECT_TRUE(ads.CloseShowing());
    ads.Poll(0.0f);
    EXPECT_EQ(ads.ShowingCard(), nullptr);
    // Exactly one: the close refused at 1.5 s must not have been reported as a hidden
    // advertisement.
    EXPECT_EQ(hidden, 1);
}

} // namespace
