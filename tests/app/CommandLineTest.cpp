// The game binary's command line: help, bad flags and bad save paths, run for N frames.

#include "support/GameProcess.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

namespace
{

using Result = Tests::CommandResult;
using Tests::RunGame;

// Gives each test an empty folder of its own, and helpers for a save path, an altered copy of the
// content and a file's raw bytes. The tests run the game through RunGame and judge it by its exit
// code, its output and the files it leaves.
class CommandLineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps runs of the suite side by side (several checkouts share the machine)
        // out of each other's folders.
        m_Dir = std::filesystem::temp_directory_path() /
                ("ms-cli-" + std::to_string(getpid()) + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Process ids are used again in time, so a folder left by a run that was cut short could
        // carry the same name; its files would spoil the checks on what the game creates.
        std::filesystem::remove_all(m_Dir);
        std::filesystem::create_directories(m_Dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_Dir); }

    // Only names the path and creates nothing, so a test can tell whether the game made the save.
    std::string Save() const { return (m_Dir / "save.db").string(); }

    // A copy of the shipped content in m_Dir/name, changed by change.
    std::string Content(const std::string& name, const std::function<void(const std::filesystem::path&)>& change) const
    {
        // Each call within a test needs a new name: the copy below has no overwrite option and
        // throws when it meets a file that is already there.
        const std::filesystem::path folder = m_Dir / name;
        std::filesystem::copy(std::string(MS_SOURCE_DIR) + "/content", folder,
                              std::filesystem::copy_options::recursive);
        change(folder);
        return folder.string();
    }

    // Sets one value of a content file of the copy.
    static void Set(const std::filesystem::path& file, const std::string& pointer, const nlohmann::json& value)
    {
        std::ifstream in(file);
        nlohmann::json body = nlohmann::json::parse(in);
        // The pointer walks the document by key and index: /cards/1/art is the art of the second
        // card. A missing key is created here, not reported, so a misspelt pointer adds a value
        // and leaves the intended one as it was.
        body[nlohmann::json::json_pointer(pointer)] = value;
        // Opening the file for writing empties it, so this has to come after the parse above has
        // read the whole body.
        std::ofstream(file) << body.dump(2);
    }

    static std::string Bytes(const std::filesystem::path& file)
    {
        // Binary mode, since the saves and documents compared this way are not text to be
        // translated.
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::filesystem::path m_Dir;
};

TEST_F(CommandLineTest, HelpListsEveryFlag)
{
    Result result = RunGame("--help");
    EXPECT_EQ(result.ExitCode, 0);
    for (const char* flag : {"--help", "--headless", "--seed", "--save", "--lang", "--offline", "--frames", "--content",
                             "--matches", "--match-seconds", "--report", "--map", "--idle-player", "--check-map", "--window",
                             "--fullscreen", "--screenshot", "--at", "--ad-load-failures", "--knock-over", "--jump"})
    {
        EXPECT_NE(result.Output.find(flag), std::string::npos) << flag;
    }
    Result shortForm = RunGame("-h");
    EXPECT_EQ(shortForm.ExitCode, 0);
    // Comparing the whole text carries the flag checks above over to the short form.
    EXPECT_EQ(shortForm.Output, result.Output);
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
    // Ends the test on a failed run, as the checks below need its output and its report.
    ASSERT_EQ(result.ExitCode, 0) << result.Output;
    for (int match = 1; match <= 3; ++match)
    {
        // The autopilot plays the player, so the map depends on how the matches went.
        std::regex line("match " + std::to_string(match) +
                        " map=\\w+ outcome=(Win|Lose|Ended) time=[0-9.]+ characters=6 coins=[0-9]+ deaths=\\S+ finished=[0-6]");
        // The search accepts the line anywhere in the output. Map, outcome, time, coins and deaths
        // may vary, but the character count is fixed at 6 and the finished count starts with a
        // digit from 0 to 6.
        EXPECT_TRUE(std::regex_search(result.Output, line)) << result.Output;
    }
    std::ifstream file(report);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The report is searched as text, not parsed, so this also fixes the single space after the
    // colon.
    EXPECT_NE(text.find("\"seed\": 1"), std::string::npos) << text;
    EXPECT_NE(text.find("\"match\": 3"), std::string::npos) << text;
}

TEST_F(CommandLineTest, BadInputGivesOneLineAndExitCodeTwoAndWritesNothing)
{
    // The obstacles the cases share: a folder where a file is wanted, a plain file that also
    // serves as a parent folder, and a content folder whose one file breaks off in the middle of
    // its JSON.
    std::filesystem::create_directories(m_Dir / "a-folder");
    std::ofstream(m_Dir / "plain-file") << "x";
    std::filesystem::create_directories(m_Dir / "content");
    std::ofstream(m_Dir / "content" / "Broken.json") << "{ \"type\": ";
    const std::string save = " --save " + Save();
    using Path = std::filesystem::path;
    // Makes the altered content at once, while the table is being built, and returns the arguments
    // that use it. Each case passes a different name because Content cannot copy into the same
    // folder twice.
    auto broken = [&](const std::string& name, const std::function<void(const Path&)>& change) {
        return "--content " + Content(name, change) + save;
    };
    // The inner function captures copies: set has returned, and its parameters are gone, by the
    // time Content calls it.
    auto set = [](std::string file, std::string pointer, nlohmann::json value) {
        return [=](const Path& c) { Set(c / file, pointer, value); };
    };
    // Replaces a whole file or adds a new one, where set changes a single value inside an existing
    // file.
    auto write = [](std::string file, std::string text) { return [=](const Path& c) { std::ofstream(c / file) << text; }; };
    // Some rows give a known file a different spelling: a-folder/../save.db is the same file as
    // save.db, though the texts differ. Others take a value that is well formed but out of range:
    // 2147483647 still fits a 32-bit int, so botCount has to be refused by its limit of 31.
    struct Case
    {
        // Added after --headless --frames 1, so the --frames rows give that flag a second time.
        std::string Arguments;
        // Text the output must contain: just the flag in many rows, the exact wording where the
        // reason for the refusal matters.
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
        {"--knock-over -1", "--knock-over"},
        {"--jump soon", "--jump"},
        {"--screenshot shot.png", "--screenshot"},
        // Every number flag reads its value one way.
        {"--match-seconds 0x10", "--match-seconds"},
        {"--match-seconds ' 5'", "--match-seconds"},
        {"--matches 0x10", "--matches"},
        {"--frames +3", "--frames"},
        {"--seed ' 7'", "--seed"},
        {"--screenshot shot.png --at inf", "--at"},
        {"--frames " + std::string(5000, '9'), "--frames needs a whole number"},
        // Paths that are not what the flag needs.
        {"--content " + (m_Dir / "plain-file").string(), "is not a folder"},
        {"--map " + (m_Dir / "a-folder").string() + save, "is a folder, not a file"},
        {"--check-map " + (m_Dir / "a-folder").string(), "is a folder, not a file"},
        {"--report " + Save() + save, "--report: '" + Save() + "' is the save"},
        {"--report " + (m_Dir / "a-folder" / ".." / "save.db").string() + save, "is the save"},
        {"--report " + Save() + "-journal" + save, "is the save's journal"},
        {"--report " + (m_Dir / "save.ad-revenue.jsonl").string() + save, "is the ad revenue records"},
        {"--ad-load-failures -2", "--ad-load-failures"},
        {"--report " + (m_Dir / "content" / "report.json").string() + " --content " + (m_Dir / "content").string() +
             save,
         "lies inside the content folder"},
        {"--matches 3 --report /proc/self/report.json" + save, "--report: folder '/proc/self' is not writable"},
        // Content the game cannot start with, refused before the save is made.
        {broken("dup", write("GameData.json", R"({"type": "LavaGameData", "type": "LavaGameData"})")),
         "GameData.json: (top level): the key \"type\" appears twice"},
        {broken("deep", write("Deep.json", "{\"type\": " + std::string(50000, '[') + std::string(50000, ']') + "}")),
         "Deep.json: type[0][0]"},
        {broken("no-tuning", [](const Path& c) { std::filesystem::remove(c / "Characters/PlayerCharacter.json"); }),
         "content: Characters/PlayerCharacter: missing (content/Characters/PlayerCharacter.json)"},
        {broken("no-mode-0", set("Modes/LavaModeData.json", "/index", 1)), "content: Modes/: no mode with index 0"},
        {broken("ad-art", set("Monetization/HouseAds.json", "/cards/1/art", "UI/Ads/Nothing")),
         "content: Monetization/HouseAds: cards[1].art: no picture named 'UI/Ads/Nothing' (content/UI/Ads/Nothing.svg)"},
        {broken("bots", set("Modes/LavaModeData.json", "/botCount", 2147483647)),
         "Modes/LavaModeData.json: botCount: 2147483647 is outside the allowed range 0 to 31"},
        {broken("lava", set("maps/SpiralTower.json", "/lavaDuration", 2000000000)),
         "maps/SpiralTower.json: lavaDuration: 2000000000 is outside the allowed range 1 to 3600"},
        {broken("weight", set("Characters/BotBrain.json", "/behaviours/1/weight", -1)),
         "Characters/BotBrain.json: behaviours[1].weight: -1 is outside the allowed range 0 to 1000"},
    };
    for (const Case& c : cases)
    {
        // The frame limit is there for a run that accepts its input by mistake: it should end by
        // itself and fail the exit code check, not hold up the suite.
        Result result = RunGame("--headless --frames 1 " + c.Arguments);
        EXPECT_EQ(result.ExitCode, 2) << c.Arguments << "\n" << result.Output;
        EXPECT_NE(result.Output.find(c.Mentions), std::string::npos) << c.Arguments << "\n" << result.Output;
        // One newline in the whole output means one line, with no follow-up messages after the
        // first error.
        EXPECT_EQ(std::count(result.Output.begin(), result.Output.end(), '\n'), 1) << result.Output;
        // The 5000 nines given to --frames would break this limit if the message repeated them in
        // full.
        EXPECT_LT(result.Output.size(), 420u) << "a huge value is cut";
    }
    // One check after the loop is enough, because the rows that name a usable save share this path
    // and none of them may create it.
    EXPECT_FALSE(std::filesystem::exists(Save()));
}

TEST_F(CommandLineTest, KeysOfTheWrongFormStopTheStartNamingTheSettingAndNeverShowingIt)
{
    // The value has 18 letters where 32 letters or digits are expected, so its length alone makes
    // it the wrong form.
    const std::string content = Content("keys", [](const std::filesystem::path& c) {
        Set(c / "Monetization/Keys.settings", "/AttributionApiKey", "SHOWNEVERSHOWNEVER");
    });
    Result result = RunGame("--headless --frames 1 --content " + content + " --save " + Save());
    EXPECT_EQ(result.ExitCode, 2) << result.Output;
    EXPECT_NE(result.Output.find("content: Monetization/Keys.settings: AttributionApiKey: expected 32 letters or digits"),
              std::string::npos)
        << result.Output;
    // Searches for half of the value, so a message that shows only its first nine letters fails
    // too.
    EXPECT_EQ(result.Output.find("SHOWNEVER"), std::string::npos) << result.Output;
    EXPECT_FALSE(std::filesystem::exists(Save()));
}

TEST_F(CommandLineTest, AnOutputIsNeverTheSaveByAnyOtherName)
{
    // The save has to exist first: the hard link below needs a real file, and its bytes are what
    // each refused run is compared with.
    ASSERT_EQ(RunGame("--headless --frames 1 --save " + Save()).ExitCode, 0);
    const std::string saved = Bytes(Save());
    std::filesystem::create_directories(m_Dir / "links");
    std::filesystem::create_symlink(Save(), m_Dir / "links" / "soft.db");
    std::filesystem::create_hard_link(Save(), m_Dir / "links" / "hard.db");
    // Four names for one file: the path itself, a detour through links and back, a symbolic link
    // and a hard link. Resolving the path does not lead from the hard link to save.db, so
    // comparing resolved paths alone would miss that one.
    for (const std::filesystem::path& alias :
         {std::filesystem::path(Save()), m_Dir / "links" / ".." / "save.db", m_Dir / "links" / "soft.db",
          m_Dir / "links" / "hard.db"})
    {
        for (const std::string& flag : {std::string("--report"), std::string("--screenshot")})
        {
            // Only the --report run is given a frame limit, and neither run asks for --headless.
            Result result = RunGame((flag == "--report" ? "--frames 1 --save " : "--save ") + Save() + " " + flag + " " +
                                    alias.string());
            EXPECT_EQ(result.ExitCode, 2) << flag << " " << alias << "\n" << result.Output;
            EXPECT_NE(result.Output.find(flag + ": '" + alias.string() + "' is the save"), std::string::npos)
                << result.Output;
            // Compared after every run, so that the first failure names the flag and alias that
            // changed the save.
            EXPECT_EQ(Bytes(Save()), saved);
        }
    }
}

TEST_F(CommandLineTest, ANamedFileThatIsNoSaveOfOursIsRefusedAndLeftAlone)
{
    const struct
    {
        const char* Name;
        // The second document is built with an explicit length because it contains zero bytes: a
        // plain C string would stop at the first one, after 8 of its 16 bytes.
        std::string Bytes;
    } documents[] = {
        {"notes.txt", "Shopping: bread, milk\n"},
        {"picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
    };
    for (const auto& document : documents)
    {
        const std::filesystem::path file = m_Dir / document.Name;
        std::ofstream(file, std::ios::binary) << document.Bytes;
        // Taken before the run, so the comparison below shows whether the game wrote to the file.
        const std::string before = Bytes(file);
        Result result = RunGame("--headless --frames 1 --save " + file.string());
        EXPECT_EQ(result.ExitCode, 2) << document.Name << "\n" << result.Output;
        EXPECT_NE(result.Output.find("--save: " + file.string() + " is not a save of this game"), std::string::npos)
            << result.Output;
        EXPECT_EQ(std::count(result.Output.begin(), result.Output.end(), '\n'), 1) << result.Output;
        EXPECT_EQ(Bytes(file), before) << document.Name;
    }
    for (const auto& entry : std::filesystem::directory_iterator(m_Dir))
    {
        // A refused file must not be renamed either, so no name in the folder may carry the mark
        // of a file moved aside.
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
    }
    // A damaged file that is recognisably a save is still moved aside, as at the default place.
    std::ofstream(Save(), std::ios::binary) << std::string("SQLite format 3\0", 16) << std::string(4000, 'x');
    // The 16 bytes of the SQLite header make the file recognisable, and the 4000 bytes after them
    // are no valid database. This run has to succeed with exit code 0 after moving the file, where
    // the two documents above end in 2 and stay in place.
    Result damaged = RunGame("--headless --frames 1 --save " + Save());
    EXPECT_EQ(damaged.ExitCode, 0) << damaged.Output;
    EXPECT_NE(damaged.Output.find("moved it to"), std::string::npos) << damaged.Output;
}

} // namespace
