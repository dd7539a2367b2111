// The map flags of the game binary: --check-map on good and broken files, --map with a shipped
// name or a file, and headless matches on every shipped map with an idle player.

#include "support/GameProcess.h"

#include "engine/store/KeyValueStore.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

namespace
{

using Result = Tests::CommandResult;
using Tests::RunGame;

const std::string Source = MS_SOURCE_DIR;
const std::string HighSpawn = Source + "/tests/data/maps/HighSpawn.json";
// A seed whose match on HighSpawn no bot's power-up ends for the player.
constexpr int CalmHighSpawnSeed = 8;

class MapFlagsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With the process id, runs of the suite side by side keep out of each other's folders.
        m_Dir = std::filesystem::temp_directory_path() /
                ("ms-maps-" + std::to_string(getpid()) + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_Dir); }

    std::string Save() const { return (m_Dir / "save.db").string(); }

    std::filesystem::path m_Dir;
};

TEST_F(MapFlagsTest, CheckMapPassesTheShippedMapsAndNamesWhatIsWrongWithABrokenOne)
{
    for (const char* map : {"SpiralTower", "SkyIslands", "CliffFace"})
    {
        std::string file = Source + "/content/maps/" + map + ".json";
        Result result = RunGame("--check-map " + file);
        EXPECT_EQ(result.ExitCode, 0) << result.Output;
        EXPECT_NE(result.Output.find(file + ": ok"), std::string::npos) << result.Output;
    }
    std::ifstream good(HighSpawn);
    nlohmann::json map = nlohmann::json::parse(good);
    map["lava"]["end"] = {0, 2, 0};
    map["spawnPoints"][1]["position"] = {4, 6, -2};
    std::string broken = (m_Dir / "Broken.json").string();
    std::ofstream(broken) << map.dump();
    Result result = RunGame("--check-map " + broken);
    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_NE(result.Output.find(broken + ": finishPoints[0]: must lie above lava.end"), std::string::npos)
        << result.Output;
    EXPECT_NE(result.Output.find(broken + ": spawnPoints[1]: no ground"), std::string::npos) << result.Output;
    EXPECT_FALSE(std::filesystem::exists(Save()));
}

TEST_F(MapFlagsTest, TheGameRefusesAMapThatFailsTheCheckOrDoesNotExist)
{
    std::ifstream good(HighSpawn);
    nlohmann::json map = nlohmann::json::parse(good);
    map.erase("finishPoints");
    std::string broken = (m_Dir / "NoFinish.json").string();
    std::ofstream(broken) << map.dump();
    for (const std::string& wanted : {broken, std::string("NoSuchMap")})
    {
        Result result = RunGame("--headless --seed 3 --save " + Save() + " --map " + wanted);
        EXPECT_EQ(result.ExitCode, 2) << result.Output;
        EXPECT_NE(result.Output.find("--map"), std::string::npos) << result.Output;
        EXPECT_NE(result.Output.find(wanted == broken ? "finishPoints" : "NoSuchMap"), std::string::npos)
            << result.Output;
        EXPECT_FALSE(std::filesystem::exists(Save()));
    }
}

TEST_F(MapFlagsTest, AnIdlePlayerDiesWhenTheLavaReachesItOnEveryShippedMap)
{
    for (const char* name : {"SpiralTower", "SkyIslands", "CliffFace"})
    {
        std::ifstream file(Source + "/content/maps/" + name + ".json");
        nlohmann::json map = nlohmann::json::parse(file);
        float from = map["lava"]["spawn"]["position"][1];
        float to = map["lava"]["end"][1];
        float feet = map["playerSpawnPoints"][0]["position"][1];
        float expected = 30.0f * (feet - from) / (to - from);

        std::string report = (m_Dir / (std::string(name) + ".json")).string();
        Result result = RunGame("--headless --seed 3 --idle-player --save " + Save() + " --map " + name +
                                " --report " + report);
        ASSERT_EQ(result.ExitCode, 0) << result.Output;
        std::smatch match;
        std::string pattern = std::string("match 1 map=") + name + " outcome=Lose time=([0-9.]+) .*deaths=[^ ]*player@([0-9.]+)";
        ASSERT_TRUE(std::regex_search(result.Output, match, std::regex(pattern))) << result.Output;
        std::ifstream written(report);
        nlohmann::json matches = nlohmann::json::parse(written);
        ASSERT_EQ(matches.size(), 1u);
        EXPECT_EQ(matches[0]["map"], name);
        EXPECT_EQ(matches[0]["outcome"], "Lose");
        // Bots running past may shove the still player up a slope: then the lava comes later.
        const bool lifted = matches[0]["roster"][0]["max_height"].get<float>() > 0.05f;
        // A bot's swing or push may throw it into the lava before the lava comes to it.
        const bool knocked = !matches[0]["roster"][0]["knocked_over"].empty();
        for (float time : {std::stof(match[1]), std::stof(match[2]), matches[0]["time"].get<float>()})
        {
            if (knocked)
            {
                EXPECT_GT(time, 0.0f) << name;
            }
            else if (lifted)
            {
                EXPECT_GE(time, expected - 0.05f) << name;
            }
            else
            {
                EXPECT_NEAR(time, expected, 0.05f) << name;
            }
        }
        // The bots climb; the player who stood still is among the dead.
        const nlohmann::json& deaths = matches[0]["deaths"];
        EXPECT_TRUE(std::any_of(deaths.begin(), deaths.end(), [](const nlohmann::json& d) { return d["character"] == "player"; }));
        EXPECT_EQ(matches[0]["deaths"][0]["actor"].is_number(), true);
        std::filesystem::remove(Save());
    }
}

TEST_F(MapFlagsTest, AMapFileWhoseSpawnsLieAboveTheLavasEndWinsAtExactlyTheDuration)
{
    // The lava never reaches these spawns; only the bots' power-ups could throw the player in, and in
    // this seed's match none does.
    Result result = RunGame("--headless --seed " + std::to_string(CalmHighSpawnSeed) + " --save " + Save() + " --map " + HighSpawn);
    ASSERT_EQ(result.ExitCode, 0) << result.Output;
    // A new save holds 2500 coins and the win pays 200.
    EXPECT_NE(result.Output.find("match 1 map=HighSpawn outcome=Win time=30.00 characters=6 coins=2700 deaths="),
              std::string::npos)
        << result.Output;
    EXPECT_EQ(result.Output.find("player@"), std::string::npos) << result.Output;
}

TEST_F(MapFlagsTest, AWinOnAMapGivenOnTheCommandLineLeavesTheSavedSequenceWhereItWas)
{
    {
        Engine::KeyValueStore store;
        ASSERT_TRUE(store.Open(Save()));
        store.SetInt("SaveMap", 1);
    }
    Result result = RunGame("--headless --seed " + std::to_string(CalmHighSpawnSeed) + " --save " + Save() + " --map " + HighSpawn);
    ASSERT_EQ(result.ExitCode, 0) << result.Output;
    ASSERT_NE(result.Output.find("outcome=Win"), std::string::npos) << result.Output;
    Engine::KeyValueStore store;
    ASSERT_TRUE(store.Open(Save()));
    EXPECT_EQ(store.GetInt("SaveMap", -1), 1);
}

TEST_F(MapFlagsTest, CheckMapWarnsOfPiecesExactlyOnTopOfOthersAndPassesTheMap)
{
    std::ifstream good(HighSpawn);
    nlohmann::json map = nlohmann::json::parse(good);
    map["geometry"].push_back(map["geometry"][0]);
    map["geometry"].push_back(map["geometry"][1]);
    map["geometry"][3]["colour"] = {1, 0, 0}; // a colour makes no other place
    std::string copies = (m_Dir / "Copies.json").string();
    std::ofstream(copies) << map.dump();
    Result result = RunGame("--check-map " + copies);
    EXPECT_EQ(result.ExitCode, 0) << result.Output;
    EXPECT_EQ(result.Output, copies + ": warning: geometry[2]: lies exactly on geometry[0] (same shape, size, position "
                                      "and rotation)\n" +
                                 copies + ": warning: geometry[3]: lies exactly on geometry[1] (same shape, size, position "
                                          "and rotation)\n" +
                                 copies + ": ok\n");
}

} // namespace
