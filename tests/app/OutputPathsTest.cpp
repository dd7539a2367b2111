// The files the command line writes: one file is the same by any of its names, and a file that
// cannot be written is found before anything is written.

#include "app/OutputPaths.h"
#include "engine/support/ScopedTempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using App::OutputPaths;

namespace
{

// Tries App::OutputPaths on a scratch folder with real files, links and a named pipe. The first
// test asks whether pairs of paths mean one file and whether a path lies inside a folder; the
// second asks whether paths can be written, then searches the folder for traces of the asking.
// Each has its own folder and a table of cases, so the two share nothing.
TEST(OutputPaths, OneFileIsTheSameByAnyOfItsNames)
{
    Tests::ScopedTempDir dir;
    fs::create_directories(dir / "sub");
    std::ofstream(dir / "save.db") << "x";
    fs::create_symlink(dir / "save.db", dir / "soft.db");
    // A hard link is an equal second name with no target to follow, so comparing resolved paths
    // cannot find this match. It needs save.db to exist already.
    fs::create_hard_link(dir / "save.db", dir / "hard.db");
    fs::create_directory_symlink(dir / "sub", dir / "sublink");
    const struct
    {
        fs::path A;
        fs::path B;
        bool Same;
    } cases[] = {
        {dir / "save.db", dir / "sub" / ".." / "save.db", true},
        {dir / "save.db", dir / "soft.db", true},
        {dir / "save.db", dir / "hard.db", true},
        {dir / "sub" / "new.json", dir / "sublink" / "new.json", true}, // neither exists yet
        {dir / "save.db", dir / "other.db", false},
        {dir / "sub" / "a.json", dir / "sub" / "b.json", false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(OutputPaths::SameFile(c.A, c.B), c.Same) << c.A << " and " << c.B;
    }
    EXPECT_TRUE(OutputPaths::Inside(dir / "sublink" / "x.json", dir / "sub"));
    EXPECT_FALSE(OutputPaths::Inside(dir / "x.json", dir / "sub"));
    // "subway.json" starts with the letters "sub": folders must be compared by whole path parts,
    // not as text.
    EXPECT_FALSE(OutputPaths::Inside(dir / "subway.json", dir / "sub"));
}

TEST(OutputPaths, AFileThatCannotBeWrittenIsFoundWithoutWritingAnything)
{
    Tests::ScopedTempDir dir;
    std::ofstream(dir / "exists.json") << "kept";
    // Without the pipe its case would merely be a new file, which is writable.
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    const struct
    {
        fs::path Path;
        const char* Problem; // the start of it; empty when writable
    } cases[] = {
        {dir / "new.json", ""},
        {dir / "exists.json", ""},
        {dir.Path(), "is a folder"},
        {dir / "missing" / "r.json", "folder '"},
        {dir / "exists.json" / "r.json", "is not a folder"},
        {"/proc/self/report.json", "folder '/proc/self' is not writable"},
        {dir / "pipe", "cannot be written"}, // nobody reads it: the check must not wait for a reader
    };
    for (const auto& c : cases)
    {
        std::string problem;
        EXPECT_EQ(OutputPaths::CheckWritable(c.Path, problem), std::string(c.Problem).empty()) << c.Path;
        // An empty Problem is found in any string, so this line tests only the refused paths.
        EXPECT_NE(problem.find(c.Problem), std::string::npos) << c.Path << ": " << problem;
    }
    // Opening the file in truncating mode during the check would have emptied it.
    std::ifstream kept(dir / "exists.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
    EXPECT_FALSE(fs::exists(dir / "new.json"));
    size_t left = 0;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
    {
        // Counts probe files left behind by the check, recognised by the start of their name.
        left += entry.path().filename().string().starts_with(".molten-summit-probe") ? 1 : 0;
    }
    EXPECT_EQ(left, 0u);
}

} // namespace
