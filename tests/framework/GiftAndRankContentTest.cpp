// Broken gift lists and rank tables are refused at load with the file, the field and the problem.

#include "app/ContentTypes.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/support/ScopedTempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

TEST(GiftAndRankContent, BrokenListsAreRefusedNamingTheFileFieldAndProblem)
{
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
        {"Rank/RankTable.json",
         R"({"type": "RankTable", "winPoints": 10, "ranks": []})", "Rank/RankTable.json: losePoints"},
    };
    for (const auto& c : cases)
    {
        Tests::ScopedTempDir folder;
        std::filesystem::create_directories((folder / c.File).parent_path());
        std::ofstream(folder / c.File) << c.Body;
        Engine::Runtime runtime;
        App::ContentTypes::Register(runtime.GetResources());
        std::vector<std::string> problems;
        EXPECT_FALSE(runtime.GetResources().LoadFile(folder / c.File, folder.Path(), problems)) << c.Body;
        ASSERT_FALSE(problems.empty()) << c.Body;
        EXPECT_NE(problems.front().find(c.Problem), std::string::npos) << problems.front();
    }
}

} // namespace
