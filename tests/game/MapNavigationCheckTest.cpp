// What the navigation check makes of maps: the shipped maps are sound; a link end in the air and a
// finish point no path reaches refuse a map; no mesh at all or a spawn point off it are warnings.

#include "game/Maps/LavaMapFile.h"
#include "game/Maps/MapNavigationCheck.h"

#include "engine/support/ScopedTempDir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

using json = nlohmann::json;

// A match is any line that contains the text, so an expected message may give only its beginning.
// An empty list gives false.
bool Has(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST(MapNavigationCheckTest, EveryShippedMapHasAPathToEachFinishPointAndSoundLinks)
{
    for (const char* name : {"SpiralTower", "SkyIslands", "CliffFace"})
    {
        // Fresh lists for each map, so that one map's findings are not counted against the next.
        std::vector<std::string> problems;
        auto map = LavaMapFile::ReadFile(std::filesystem::path(MS_SOURCE_DIR) / "content" / "maps" / (std::string(name) + ".json"), problems);
        ASSERT_TRUE(map) << name;
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
        MapNavigationCheck::Check(*map, errors, warnings);
        // The streamed part is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(errors.empty()) << name << ": " << errors.front();
        EXPECT_TRUE(warnings.empty()) << name << ": " << warnings.front();
    }
}

TEST(MapNavigationCheckTest, EachFaultIsReportedWithItsField)
{
    std::ifstream good(std::filesystem::path(MS_SOURCE_DIR) / "tests" / "data" / "maps" / "HighSpawn.json");
    // A missing or malformed file makes parse throw, which ends the test here rather than in a
    // later case.
    const json base = json::parse(good);
    struct Case
    {
        const char* Name;
        std::function<void(json&)> Break;
        const char* Expected;
        // Picks the list that must hold the message: true for errors, which refuse the map, false
        // for warnings.
        bool Error;
    };
    const Case cases[] = {
        {"link-in-the-air",
         [](json& m) { m["navLinks"] = {{{"kind", "jumpAcross"}, {"start", {0, 0, 0}}, {"end", {0, 6, 20}}}}; },
         "navLinks[0].end: not on the navigation mesh", true},
        {"finish-on-a-pillar",
         [](json& m) {
             // The pillar is 5 high around y = 2.5, so it reaches from 0 to 5 and the finish point
             // at y = 5 stands on its top, out of reach from the ground.
             m["geometry"].push_back({{"shape", "box"}, {"position", {0, 2.5, 8}}, {"size", {2, 5, 2}}});
             m["finishPoints"][0]["position"] = {0, 5, 8};
         },
         "finishPoints[0]: no path leads here", true},
        {"spawn-on-a-thin-post",
         [](json& m) {
             // The post's top is at 1.5 + 3 / 2 = 3, right under the moved spawn point, but it is
             // only 0.3 wide.
             m["geometry"].push_back({{"shape", "box"}, {"position", {4, 1.5, -2}}, {"size", {0.3, 3, 0.3}}});
             m["spawnPoints"][1]["position"] = {4, 3, -2};
         },
         "spawnPoints[1]: off the navigation mesh", false},
        {"walls-only",
         [](json& m) { m["geometry"] = {{{"shape", "box"}, {"position", {0, 2, 0}}, {"size", {0.2, 4, 30}}}}; },
         "geometry: yields no navigation mesh", false},
    };
    Tests::ScopedTempDir dir;
    for (const Case& c : cases)
    {
        // Each case breaks its own copy, so faults do not pile up from one case to the next.
        json broken = base;
        c.Break(broken);
        const std::filesystem::path file = dir.Path() / (std::string(c.Name) + ".json");
        // The stream is a temporary: it is closed, and its text written out, at the end of this
        // statement, before ReadFile opens the file.
        std::ofstream(file) << broken.dump();
        std::vector<std::string> problems;
        auto map = LavaMapFile::ReadFile(file, problems);
        // The broken map must still load. The faults here are for the navigation check to find,
        // not the file reader.
        ASSERT_TRUE(map) << c.Name << ": " << (problems.empty() ? "" : problems.front());
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
        MapNavigationCheck::Check(*map, errors, warnings);
        EXPECT_TRUE(Has(c.Error ? errors : warnings, c.Expected)) << c.Name;
    }
}

} // namespace
