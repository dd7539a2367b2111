// The map checker on the shipped maps, which must pass it and suit the game, and on broken map
// files, each of which must be refused with its file and field named.

#include "game/Maps/LavaMapFile.h"
#include "game/Maps/MapChecker.h"
#include "game/Maps/MapGeometry.h"

#include <cmath>
#include <filesystem>
#include <glm/trigonometric.hpp>
#include <functional>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{

const std::filesystem::path ShippedMaps = std::filesystem::path(MS_SOURCE_DIR) / "content" / "maps";

// No lines give an empty string, so comparing the result with "" tests for no problems and prints
// them all when there are some.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
    {
        text += line + "\n";
    }
    return text;
}

TEST(MapCheckerTest, EveryShippedMapPassesAndHasWhatALavaMapNeeds)
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ShippedMaps))
    {
        ++count;
        const std::filesystem::path& file = entry.path();
        EXPECT_EQ(Joined(MapChecker::CheckFile(file)), "") << file;
        std::vector<std::string> errors;
        // CheckFile returns messages and no map, so the file is read again here to get at its
        // layout.
        std::unique_ptr<LavaMapFile> map = LavaMapFile::ReadFile(file, errors);
        ASSERT_NE(map, nullptr) << Joined(errors);
        const MapLayout& layout = map->Layout();
        EXPECT_EQ(layout.PlayerSpawnPoints.size(), 1u) << file;
        EXPECT_GE(layout.SpawnPoints.size(), 5u) << file;
        EXPECT_GE(layout.FinishPoints.size(), 3u) << file;
        for (const MapLayout::Point& point : layout.SpawnPoints)
        {
            EXPECT_LT(point.Position.y, 1.0f) << file << ": spawn points are at the bottom";
        }
        float top = layout.FinishPoints.front().Position.y;
        EXPECT_GE(top, 12.0f) << file;
        EXPECT_LE(top, 25.0f) << file;
        EXPECT_FALSE(layout.NavLinks.empty()) << file;

        // A newcomer gets time to find the controls before the lava reaches the floor they start on.
        const MapLayout::Point& player = layout.PlayerSpawnPoints.front();
        const float rise = layout.LavaEndPoint.y - layout.LavaSpawnPoint.Position.y;
        // The rise is the divisor below; a flat or falling lava would make the time meaningless.
        ASSERT_GT(rise, 0.0f) << file;
        // Share of the rise that lies below the player, times the duration. With the lava going
        // from -10 to 20 in 30 s and the player at 0, it arrives after 10 / 30 * 30 = 10 s, which
        // passes.
        const float reachesFloor =
            (player.Position.y - layout.LavaSpawnPoint.Position.y) / rise * static_cast<float>(map->LavaMovementDuration());
        EXPECT_GE(reachesFloor, 8.0f) << file;
        // Nobody starts between the player and the camera behind them.
        const float yaw = glm::radians(player.Yaw);
        // Yaw 0 looks along +z and yaw 90 along +x.
        const glm::vec3 forward(std::sin(yaw), 0.0f, std::cos(yaw));
        for (const MapLayout::Point& point : layout.SpawnPoints)
        {
            const glm::vec3 offset = point.Position - player.Position;
            // Distances along and across the player's view, with height left out. At yaw 0 a bot
            // offset by (1, 0, -3) has ahead -3 and aside 1 and is refused; at (2, 0, -3) aside is
            // 2 and it passes.
            const float ahead = offset.x * forward.x + offset.z * forward.z;
            const float aside = std::abs(offset.x * forward.z - offset.z * forward.x);
            EXPECT_FALSE(ahead < -0.5f && aside < 1.5f) << file << ": a bot starts behind the player";
        }
    }
    // Keeps an empty folder from passing unchecked. Adding or removing a shipped map means
    // changing this number.
    EXPECT_EQ(count, 3);
}

// Gives each test a parsed good map and a temporary folder for the files it writes; the folder and
// its contents go in TearDown.
class BrokenMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Dir = std::filesystem::temp_directory_path() / "ms-broken-maps";
        std::filesystem::create_directories(m_Dir);
        std::ifstream good(std::filesystem::path(MS_SOURCE_DIR) / "tests" / "data" / "maps" / "HighSpawn.json");
        m_Good = nlohmann::json::parse(good);
    }
    void TearDown() override { std::filesystem::remove_all(m_Dir); }

    std::filesystem::path Write(const std::string& name, const std::string& text)
    {
        std::filesystem::path file = m_Dir / (name + ".json");
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the path is handed to the checker.
        std::ofstream(file) << text;
        return file;
    }

    std::filesystem::path m_Dir;
    nlohmann::json m_Good;
};

TEST_F(BrokenMapTest, TheTestMapFilePasses)
{
    // Sends the unchanged map through the same dump and write as the broken ones, so a problem
    // reported there comes from the break.
    EXPECT_EQ(Joined(MapChecker::CheckFile(Write("good", m_Good.dump()))), "");
}

TEST_F(BrokenMapTest, EachFaultIsReportedWithItsFileAndField)
{
    using json = nlohmann::json;
    struct Case
    {
        const char* Name;
        std::function<void(json&)> Break;
        const char* Mentions;
    } cases[] = {
        {"no-lava", [](json& m) { m.erase("lava"); }, "lava: missing"},
        {"no-lava-end", [](json& m) { m["lava"].erase("end"); }, "lava.end: missing"},
        {"no-player", [](json& m) { m["playerSpawnPoints"] = json::array(); }, "playerSpawnPoints: needs at least one"},
        {"no-finish", [](json& m) { m.erase("finishPoints"); }, "finishPoints: missing"},
        {"lava-over-finish", [](json& m) { m["lava"]["end"] = {0, 1, 0}; }, "finishPoints[0]: must lie above lava.end"},
        {"lava-falls", [](json& m) { m["lava"]["spawn"]["position"] = {0, -1, 0}; }, "lava.end: must lie above lava.spawn"},
        {"spawn-in-air", [](json& m) { m["spawnPoints"][2]["position"] = {0, 3, 0}; }, "spawnPoints[2]: no ground"},
        {"spawn-off-map", [](json& m) { m["spawnPoints"][0]["position"] = {40, 0, 0}; }, "spawnPoints[0]: no ground"},
        {"spawn-under-overhang",
         [](json& m) {
             // Centred at height 1.5 and 0.5 thick, the box has its underside at 1.25, too low
             // over a spawn point on the floor.
             m["geometry"].push_back({{"shape", "box"}, {"position", {4, 1.5, 2}}, {"size", {2, 0.5, 2}}});
         },
         "spawnPoints[3]: less than"},
        {"bad-shape", [](json& m) { m["geometry"][0]["shape"] = "sphere"; }, "geometry[0].shape: must be"},
        {"bad-size", [](json& m) { m["geometry"][0]["size"] = {30, 0, 30}; },
         "geometry[0].size[1]: 0 is outside the allowed range 0.01 to 10000"},
        {"bad-layer", [](json& m) { m["geometry"][0]["layer"] = 40; }, "geometry[0].layer"},
        {"bad-duration", [](json& m) { m["lavaDuration"] = 0; }, "lavaDuration"},
        {"misspelt", [](json& m) { m["finsihPoints"] = json::array(); }, "finsihPoints: unknown field"},
        {"wrong-type", [](json& m) { m["type"] = "LavaModeData"; }, "type: must be \"LavaMap\""},
        {"bad-link", [](json& m) { m["navLinks"] = {{{"kind", "manual"}, {"start", {0, 0, 0}}, {"end", {1, 0, 0}}}}; },
         "navLinks[0].area"},
        {"bad-triangle",
         [](json& m) {
             // Two vertices have the indices 0 and 1, so the triangle's 2 is one past the last.
             m["geometry"].push_back({{"shape", "mesh"}, {"position", {0, 0, 0}}, {"vertices", {{0, 0, 0}, {1, 0, 0}}},
                                      {"triangles", {{0, 1, 2}}}});
         },
         "vertex index 2 is out of range"},
    };
    for (const Case& c : cases)
    {
        json map = m_Good;
        c.Break(map);
        std::filesystem::path file = Write(c.Name, map.dump());
        std::string problems = Joined(MapChecker::CheckFile(file));
        EXPECT_NE(problems.find(file.string() + ": "), std::string::npos) << c.Name << "\n" << problems;
        // One break may cause further problems; the case asks just that the expected one is among
        // them.
        EXPECT_NE(problems.find(c.Mentions), std::string::npos) << c.Name << "\n" << problems;
    }
    // Files that are no map at all: one line naming the file, and no exception whatever they hold.
    const struct
    {
        std::filesystem::path File;
        // Here the whole rest of the line after the file's path, compared exactly. The first text
        // is 10 characters long, so its sudden end is reported at column 11.
        const char* Mentions;
    } unreadable[] = {
        {Write("not-json", "{ \"type\": "), ": line 1, column 11: syntax error while parsing value - unexpected end "
                                              "of input; expected '[', '{', or a literal"},
        {Write("key-twice", R"({"type": "LavaMap", "lava": {"end": [0, 1, 0], "end": [0, 2, 0]}})"),
         ": lava: the key \"end\" appears twice"},
        {Write("deep", R"({"type": "LavaMap", "geometry": )" + std::string(100000, '[') +
                           std::string(100000, ']') + "}"),
         ": geometry[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]...: nested deeper than 64 levels"},
        {m_Dir / "missing.json", ": does not exist"},
        {m_Dir, ": is a folder, not a file"},
    };
    for (const auto& bad : unreadable)
    {
        const std::vector<std::string> problems = MapChecker::CheckFile(bad.File);
        ASSERT_EQ(problems.size(), 1u) << bad.File << "\n" << Joined(problems);
        EXPECT_EQ(problems[0], bad.File.string() + bad.Mentions);
    }
}

TEST(MapGeometryTest, RaysDownFindBoxTopsAndRampSlopes)
{
    MapLayout layout;
    // Centred at height 1 and 2 high, the box has its top at 2, 3 below a ray from 5; the turn
    // about the vertical axis leaves the top level.
    layout.Geometry.push_back({MapLayout::Shape::Box, "Box", {0, 1, 0}, {0, 45, 0}, {2, 2, 2}, {}, {}, 0, {}});
    // The ramp spans z -2 to 2 and rises by 2 over those 4, so its surface is at 1 for z 0 and at
    // 1.5 for z 1: 4 and 3.5 below a ray from 5.
    layout.Geometry.push_back({MapLayout::Shape::Ramp, "Ramp", {10, 1, 0}, {0, 0, 0}, {2, 2, 4}, {}, {}, 0, {}});
    layout.Geometry.push_back({MapLayout::Shape::Box, "Ghost", {20, 1, 0}, {0, 0, 0}, {2, 2, 2}, {}, {}, 2, {}});
    MapGeometry geometry(layout);
    const glm::vec3 down(0, -1, 0);
    // A miss becomes -1, which is near none of the expected distances, so it fails the check.
    EXPECT_NEAR(geometry.Raycast({0, 5, 0}, down, 10).value_or(-1), 3.0f, 1e-4f);
    EXPECT_NEAR(geometry.Raycast({10, 5, 0}, down, 10).value_or(-1), 4.0f, 1e-4f) << "half way up the slope";
    EXPECT_NEAR(geometry.Raycast({10, 5, 1}, down, 10).value_or(-1), 3.5f, 1e-4f);
    EXPECT_FALSE(geometry.Raycast({20, 5, 0}, down, 10)) << "pieces on the IgnoreRaycast layer are not ground";
    // The box top is 3 away, beyond the ray's length of 2.5.
    EXPECT_FALSE(geometry.Raycast({0, 5, 0}, down, 2.5f));
    EXPECT_NEAR(geometry.Top(), 2.0f, 1e-4f);
}

} // namespace
