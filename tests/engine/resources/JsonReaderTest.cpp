// Reading content JSON: keys given twice and nesting past the limit are refused with the place
// they are found, and what is no regular file is named as such.

#include "engine/resources/JsonReader.h"
#include "engine/support/ScopedTempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Engine::JsonReader;

namespace
{

// Puts the given number of opening brackets before as many closing ones, so Nested(3) is "[[[]]]":
// three arrays, the innermost empty. The depth therefore equals the count of arrays open at once.
std::string Nested(int depth)
{
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

TEST(JsonReader, RefusesRepeatedKeysAndDeepNestingNamingWhere)
{
    // The expected messages spell out the limit of 64, so changing MaxDepth means changing them
    // too. A long key is cut to 40 characters and a long path is cut as well, both ending in dots.
    // The text of 200000 levels must give the ordinary message, not exhaust the stack.
    const struct
    {
        std::string Text;
        std::string Problem; // empty when the text is read
    } cases[] = {
        {R"({"a": 1, "b": {"a": 2}, "c": [{"a": 3}, {"a": 4}]})", ""},
        {R"({"a": 1, "a": 1})", "(top level): the key \"a\" appears twice"},
        {R"({"list": [{"x": 1}, {"y": 2, "y": 3}]})", "list[1]: the key \"y\" appears twice"},
        {R"({"n": {"deep": {"k": 1, "k": 2}}})", "n.deep: the key \"k\" appears twice"},
        {R"({")" + std::string(500, 'k') + R"(": 1, ")" + std::string(500, 'k') + R"(": 2})",
         "(top level): the key \"" + std::string(40, 'k') + "...\" appears twice"},
        {Nested(JsonReader::MaxDepth), ""},
        {Nested(JsonReader::MaxDepth + 1),
         "[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]...: nested "
         "deeper than 64 levels"},
        {R"({"a": )" + Nested(200000) + "}",
         "a[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]...: nested "
         "deeper than 64 levels"},
        {R"({"a": 1e999})", "number overflow parsing '1e999'"},
    };
    for (const auto& c : cases)
    {
        // Declared afresh for each case, because a text that reads well must leave the message
        // empty.
        std::string problem;
        const bool read = JsonReader::Parse(c.Text, problem).has_value();
        // Only the first 60 characters are printed, as the deepest case is over 400000 characters
        // long.
        EXPECT_EQ(read, c.Problem.empty()) << c.Text.substr(0, 60) << ": " << problem;
        EXPECT_EQ(problem, c.Problem) << c.Text.substr(0, 60);
    }
}

TEST(JsonReader, NamesWhatIsNoFileToRead)
{
    Tests::ScopedTempDir dir;
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // anything reads it.
    std::ofstream(dir / "good.json") << R"({"a": 1})";
    const struct
    {
        std::filesystem::path File;
        // An empty string means the file must be read. The last case exists but is a device,
        // neither folder nor regular file.
        const char* Problem;
    } cases[] = {
        {dir / "good.json", ""},
        {dir / "missing.json", "does not exist"},
        {dir.Path(), "is a folder, not a file"},
        {"/dev/null", "is not a regular file"},
    };
    for (const auto& c : cases)
    {
        std::string text;
        std::string problem;
        EXPECT_EQ(JsonReader::ReadFile(c.File, text, problem), std::string(c.Problem).empty()) << c.File;
        EXPECT_EQ(problem, c.Problem) << c.File;
    }
}

} // namespace
