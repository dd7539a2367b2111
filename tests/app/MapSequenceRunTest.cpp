// Headless matches in a row: after each win the next map of the sequence is played.

#include "support/GameFixture.h"

#include "app/HeadlessRunner.h"
#include "game/Maps/LavaMapFile.h"
#include "game/Maps/MapSceneBuilder.h"
#include "game/Templates/BotBrainSettings.h"

namespace
{

class MapSequenceRunTest : public Tests::GameFixture
{
protected:
    // The high-spawn test map under a name of its own, with a scene of its own.
    std::string AddWinnableMap(const std::string& name)
    {
        std::vector<std::string> errors;
        auto map = LavaMapFile::ReadFile(std::string(MS_SOURCE_DIR) + "/tests/data/maps/HighSpawn.json", errors);
        EXPECT_NE(map, nullptr);
        map->SetSceneName(name);
        const LavaMapFile& registered = *map;
        std::string path = "TestMaps/" + name;
        Runtime().GetResources().Register(path, std::move(map));
        MapSceneBuilder::RegisterScene(Runtime(), registered);
        return path;
    }
};

TEST_F(MapSequenceRunTest, WinsPlayTheMapsInSequenceAndWrapAround)
{
    // A bot's swing or strike can throw the player off the edge: here only the sequence counts.
    if (auto* brain = Runtime().GetResources().Load<BotBrainSettings>(BotBrainSettings::Path))
    {
        brain->PowerUpUseProbability = 0.0f;
    }
    StartMainScene({AddWinnableMap("First"), AddWinnableMap("Second"), AddWinnableMap("Third")});
    App::HeadlessRunner runner(Runtime(), std::nullopt);
    std::vector<std::string> played;
    for (int number = 1; number <= 4; ++number)
    {
        std::optional<App::MatchReport> report = runner.PlayMatch(number);
        ASSERT_TRUE(report);
        EXPECT_EQ(report->Outcome, "Win");
        EXPECT_NEAR(report->Time, 30.0f, 1e-4f);
        // The player, spawned high, never dies here.
        ASSERT_FALSE(report->Roster.empty());
        EXPECT_FALSE(report->Roster.front().DiedAt);
        played.push_back(report->Map);
    }
    EXPECT_EQ(played, (std::vector<std::string>{"First", "Second", "Third", "First"}));
}

} // namespace
