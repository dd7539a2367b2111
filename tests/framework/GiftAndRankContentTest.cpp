// Broken gift lists and rank tables are refused at load with the file, the field and the problem.

#include "app/ContentTypes.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/support/ScopedTempDir.h"
#include "support/ContentFileLoad.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// Content is checked in two stages, and each test covers one. Wrong values make the load of a file
// fail, while a well-formed file that names a missing picture loads and is reported later by
// App::ContentTypes::Check. The second stage therefore needs the types registered first, then the
// directory loaded, then the check.
TEST(GiftAndRankContent, BrokenListsAreRefusedNamingTheFileFieldAndProblem)
{
    // The bodies cover an unknown gift kind, a time of zero, a negative amount, rank points that
    // fall from 10 to 5, and a missing field. Problem is just the start of the message, so its
    // wording can change while the file and field may not. Indexes count from zero, so ranks[1] is
    // the second rank.
    const struct
    {
        const char* File;
        const char* Body;
        const char* Problem;
    } cases[] = {
        {"Gifts/GiftList.json",
         R"({"type": "GiftList", "gifts": [{"kind": "GemsGift", "title": "x", "sprite": "UI/Coin", "time": 60}]})",
         "Gifts/GiftList.json: gifts[0].kind"},
        {"Gifts/GiftList.json",
         R"({"type": "GiftList", "gifts": [{"kind": "CoinsGift", "title": "x", "sprite": "UI/Coin", "time": 0}]})",
         "Gifts/GiftList.json: gifts[0].time"},
        {"Gifts/GiftList.json",
         R"({"type": "GiftList", "gifts": [{"kind": "CoinsGift", "title": "x", "sprite": "UI/Coin", "time": 5, "amount": -10}]})",
         "Gifts/GiftList.json: gifts[0].amount"},
        {"Rank/RankTable.json",
         R"({"type": "RankTable", "winPoints": 10, "losePoints": -4, "ranks": [{"title": "A", "icon": "UI/Rank/Rank1", "points": 10}, {"title": "B", "icon": "UI/Rank/Rank2", "points": 5}]})",
         "Rank/RankTable.json: ranks[1].points"},
        {"Rank/RankTable.json", R"({"type": "RankTable", "winPoints": 10, "ranks": []})",
         "Rank/RankTable.json: losePoints"},
    };
    for (const auto& c : cases)
    {
        const Tests::ContentFileLoad load = Tests::LoadContentFile(c.File, c.Body);
        EXPECT_FALSE(load.Loaded) << c.Body;
        ASSERT_FALSE(load.Problems.empty()) << c.Body;
        // Looks at the first problem alone. In the last case, whose rank list is also empty, that
        // has to be the missing losePoints.
        EXPECT_NE(load.Problems.front().find(c.Problem), std::string::npos) << load.Problems.front();
    }
}

TEST(GiftAndRankContent, ARankOrGiftWithoutItsPictureStopsTheStart)
{
    Tests::ScopedTempDir folder;
    std::filesystem::create_directories(folder / "Gifts");
    std::filesystem::create_directories(folder / "Rank");
    std::ofstream(folder / "Gifts/GiftList.json")
        << R"({"type": "GiftList", "gifts": [{"kind": "CoinsGift", "title": "x", "sprite": "UI/Nope", "time": 5}]})";
    std::ofstream(folder / "Rank/RankTable.json")
        << R"({"type": "RankTable", "winPoints": 1, "losePoints": 0, "ranks": [{"title": "A", "icon": "UI/Gone", "points": 0}]})";
    Engine::Runtime runtime;
    App::ContentTypes::Register(runtime.GetResources());
    std::vector<std::string> errors;
    // The load has to succeed here: a missing picture is not an error of the file itself.
    ASSERT_TRUE(runtime.GetResources().LoadDirectory(folder.Path().string(), errors));
    const std::vector<std::string> problems = App::ContentTypes::Check(runtime.GetResources());
    // Searches the whole list, so other problems reported for so bare a runtime do not disturb the
    // test. These messages name the asset's path without ".json", unlike the load errors above.
    auto reported = [&](const std::string& text)
    {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& problem)
                           { return problem.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(reported("Gifts/GiftList: gifts[0].sprite: no picture named 'UI/Nope'"));
    EXPECT_TRUE(reported("Rank/RankTable: ranks[0].icon: no picture named 'UI/Gone'"));
}

} // namespace
