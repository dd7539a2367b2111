// The game binary's command line: help, bad flags and bad save paths, run for N frames.

#include "support/GameProcess.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace
{

using Result = Tests::CommandResult;
using Tests::RunGame;

class CommandLineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Dir = std::filesystem::temp_directory_path() /
                ("ms-cli-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_Dir); }

    std::string Save() const { return (m_Dir / "save.db").string(); }

    std::filesystem::path m_Dir;
};

TEST_F(CommandLineTest, HelpListsEveryFlag)
{
    Result result = RunGame("--help");
    EXPECT_EQ(result.ExitCode, 0);
    for (const char* flag : {"--help", "--headless", "--seed", "--save", "--lang", "--offline", "--frames", "--content",
                             "--matches", "--match-seconds", "--report", "--map", "--idle-player", "--check-map", "--window",
                             "--fullscreen", "--screenshot", "--at"})
    {
        EXPECT_NE(result.Output.find(flag), std::string::npos) << flag;
    }
}

TEST_F(CommandLineTest, HeadlessRunForSomeFramesExitsCleanlyAndCreatesTheSave)
{
    Result result = RunGame("--headless --seed 3 --frames 30 --save " + Save());
    EXPECT_EQ(result.ExitCode, 0) << result.Output;
    EXPECT_TRUE(std::filesystem::exists(Save()));
}

TEST_F(CommandLineTest, HeadlessMatchesPrintOneLineEachAndTheReportKeepsThem)
{
    std::string report = (m_Dir / "report.json").string();
    Result result = RunGame("--headless --seed 1 --matches 3 --save " + Save() + " --report " + report);
    ASSERT_EQ(result.ExitCode, 0) << result.Output;
    for (int match = 1; match <= 3; ++match)
    {
        // The autopilot plays the player, so the map depends on how the matches went.
        std::regex line("match " + std::to_string(match) +
                        " map=\\w+ outcome=(Win|Lose|Ended) time=[0-9.]+ characters=6 coins=[0-9]+ deaths=\\S+ finished=[0-6]");
        EXPECT_TRUE(std::regex_search(result.Output, line)) << result.Output;
    }
    std::ifstream file(report);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"seed\": 1"), std::string::npos) << text;
    EXPECT_NE(text.find("\"match\": 3"), std::string::npos) << text;
}

TEST_F(CommandLineTest, BadInputGivesOneLineAndExitCodeTwoAndWritesNothing)
{
    std::filesystem::create_directories(m_Dir / "a-folder");
    std::ofstream(m_Dir / "plain-file") << "x";
    std::filesystem::create_directories(m_Dir / "content");
    std::ofstream(m_Dir / "content" / "Broken.json") << "{ \"type\": ";
    struct Case
    {
        std::string Arguments;
        std::string Mentions;
    } cases[] = {
        {"--no-such-flag", "--no-such-flag"},
        {"--frames many", "--frames"},
        {"--seed -4", "--seed"},
        {"--frames", "needs a value"},
        {"--lang Klingon", "Klingon"},
        {"--save " + (m_Dir / "a-folder").string(), "--save"},
        {"--save " + (m_Dir / "plain-file" / "save.db").string(), "--save"},
        {"--content " + (m_Dir / "content").string() + " --save " + Save(), "Broken.json"},
        {"--matches -1", "--matches"},
        {"--match-seconds 0", "--match-seconds"},
        {"--report " + (m_Dir / "a-folder").string(), "--report"},
        {"--report " + (m_Dir / "missing" / "r.json").string(), "--report"},
        {"--window 1280", "--window"},
        {"--window 0x0", "--window"},
        {"--at 3", "--at"},
        {"--screenshot shot.png --at soon", "--at"},
        {"--screenshot shot.png", "--screenshot"},
    };
    for (const Case& c : cases)
    {
        Result result = RunGame("--headless --frames 1 " + c.Arguments);
        EXPECT_EQ(result.ExitCode, 2) << c.Arguments << "\n" << result.Output;
        EXPECT_NE(result.Output.find(c.Mentions), std::string::npos) << c.Arguments << "\n" << result.Output;
        EXPECT_EQ(std::count(result.Output.begin(), result.Output.end(), '\n'), 1) << result.Output;
    }
    EXPECT_FALSE(std::filesystem::exists(Save()));
}

} // namespace
