/*
 * Exercises a key-value store kept in an SQLite file, together with the helper that judges and
 * names save files. Tests write through the store, then read back through a second store, raw SQL
 * or the file's bytes, so they see what reached the disk and not just what one object remembers.
 * Damaged files are made by small functions run before the store opens, and the store is expected
 * to move such a file aside and start afresh. Log output is captured to check how many complaints
 * are made. Raw changes to a file are made while no store has it open.
 */
#include "engine/store/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/store/SaveFile.h"
#include "engine/support/ScopedEnvVar.h"
#include "engine/support/ScopedTempDir.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Engine::KeyValueStore;
using Engine::LogCapture;
using Engine::LogLevel;

namespace
{
// Reads the bytes unformatted, so whitespace and zero bytes are kept. A file that cannot be opened
// gives an empty string.
std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The parent folder must already exist, or nothing is written.
void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary) << bytes;
}

// Runs one or more statements separated by semicolons on its own connection, creating the database
// if there is none. A failed ASSERT here leaves only this helper, not the calling test.
void RunSql(const fs::path& file, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// "save.db.corrupt-yyyymmdd-hhmmss"
bool IsStampedCopyName(const std::string& name)
{
    const std::string prefix = "save.db.corrupt-";
    // The start is clamped to the length of the name, because substr throws when it lies past the
    // end.
    const std::string stamp = name.substr(std::min(prefix.size(), name.size()));
    // Takes unsigned characters because isdigit is undefined for negative values other than EOF.
    const auto digits = [](std::string_view text)
    { return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; }); };
    // Eight digits, a dash and six digits make 15 characters. The length is checked before
    // position 8 is looked at, and a name with a counter such as "-2" at its end does not pass.
    return name.starts_with(prefix) && stamp.size() == 15 && stamp[8] == '-' &&
           digits(std::string_view(stamp).substr(0, 8)) && digits(std::string_view(stamp).substr(9));
}

// Looks only at the folder itself, not below it. The folder must exist, as the iterator throws
// otherwise.
std::vector<fs::path> CorruptCopies(const fs::path& folder)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
    {
        if (entry.path().filename().string().starts_with("save.db.corrupt-"))
        {
            found.push_back(entry.path());
        }
    }
    return found;
}

class KeyValueStoreTest : public ::testing::Test
{
protected:
    // The "saves" folder is not created here, so a test that opens this path directly also relies
    // on Open to make it.
    fs::path SavePath() const { return m_Dir / "saves" / "save.db"; }

    Tests::ScopedTempDir m_Dir;
};
} // namespace

TEST_F(KeyValueStoreTest, ValuesSurviveReopening)
{
    // Pasted into SQL text, the quote would end the literal and the rest would run as a statement.
    // It comes back intact only if the key is passed as data.
    const std::string awkwardKey = "a'; DROP TABLE kv; --";
    {
        // The inner block closes this store before the next one opens, so the values checked below
        // come from the file.
        KeyValueStore store;
        ASSERT_TRUE(store.Open(SavePath()));
        store.SetInt("Coins", 250);
        store.SetInt("Coins", 300);
        store.SetInt("Lowest", INT_MIN);
        store.SetInt("Highest", INT_MAX);
        store.SetString("Nickname", "Lava Lad");
        store.SetString("Emoji", "caf\xC3\xA9 \xF0\x9F\x8C\x8B");
        store.SetString(awkwardKey, "still here");
        store.SetInt(std::string_view{}, 5); // an empty view has no data pointer
        store.SetString("Cleared", std::string_view{});
        store.SetInt("Switched", 1);
        // Writing the other kind under the same key replaces the value. Below, the integer read
        // gives -1, so the old 1 is not left behind.
        store.SetString("Switched", "now text");
        store.SetInt("Gone", 1);
        store.DeleteKey("Gone");
    }
    KeyValueStore store;
    ASSERT_TRUE(store.Open(SavePath()));
    EXPECT_EQ(store.GetInt("Coins"), 300);
    EXPECT_EQ(store.GetInt("Lowest"), INT_MIN);
    EXPECT_EQ(store.GetInt("Highest"), INT_MAX);
    EXPECT_EQ(store.GetString("Nickname"), "Lava Lad");
    EXPECT_EQ(store.GetString("Emoji"), "caf\xC3\xA9 \xF0\x9F\x8C\x8B");
    EXPECT_EQ(store.GetString(awkwardKey), "still here");
    EXPECT_EQ(store.GetInt(""), 5);
    EXPECT_TRUE(store.HasKey("Cleared"));
    // A stored empty string is a value of its own and must not be mistaken for a missing key,
    // which would give "default".
    EXPECT_EQ(store.GetString("Cleared", "default"), "");
    EXPECT_EQ(store.GetString("Switched"), "now text");
    EXPECT_EQ(store.GetInt("Switched", -1), -1);
    EXPECT_FALSE(store.HasKey("Gone"));
    EXPECT_FALSE(store.HasKey("coins")) << "keys are case-sensitive";
}

TEST_F(KeyValueStoreTest, EveryWriteIsCommittedBeforeTheCallReturns)
{
    KeyValueStore writer;
    ASSERT_TRUE(writer.Open(SavePath()));
    KeyValueStore reader;
    // A second connection sees only committed data. Both stores stay open, so a write still
    // waiting in a transaction, or one saved only on closing, would be missed by the reads below.
    ASSERT_TRUE(reader.Open(SavePath()));

    writer.SetInt("Coins", 40);
    EXPECT_EQ(reader.GetInt("Coins"), 40);
    writer.SetString("Skin", "Schoolgirl");
    EXPECT_EQ(reader.GetString("Skin"), "Schoolgirl");
    writer.DeleteAll();
    EXPECT_FALSE(reader.HasKey("Coins"));
    EXPECT_FALSE(reader.HasKey("Skin"));
}

TEST_F(KeyValueStoreTest, MissingKeysAndTheOtherKindReadAsTheDefault)
{
    KeyValueStore store;
    store.OpenInMemory();
    store.SetInt("Level", 7);
    store.SetString("Name", "Ash");

    EXPECT_EQ(store.GetInt("Missing"), 0);
    EXPECT_EQ(store.GetInt("Missing", -5), -5);
    EXPECT_EQ(store.GetString("Missing"), "");
    EXPECT_EQ(store.GetString("Missing", "none"), "none");
    // Asking for the wrong kind neither converts the value nor removes it: the caller's default
    // comes back, and HasKey below still finds the key.
    EXPECT_EQ(store.GetInt("Name", 42), 42);
    EXPECT_EQ(store.GetString("Level", "text"), "text");
    EXPECT_TRUE(store.HasKey("Level"));
    EXPECT_TRUE(store.HasKey("Name"));
    EXPECT_FALSE(store.HasKey("Missing"));

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("Level"));
    // Deleting everything leaves the store usable for new writes.
    store.SetInt("Level", 8);
    EXPECT_EQ(store.GetInt("Level"), 8);
}

TEST_F(KeyValueStoreTest, IntegersWiderThan32BitsWrittenElsewhereReadAsTheDefault)
{
    {
        // Opened and closed once just to create the table that the raw insert needs.
        KeyValueStore store;
        ASSERT_TRUE(store.Open(SavePath()));
    }
    // 4294967296 is 2 to the power of 32, which cut down to 32 bits would read as 0. Getting the
    // default 9 shows that the range is checked, while the key still counts as present.
    RunSql(SavePath(), "INSERT INTO kv(key, kind, ival, sval) VALUES('Huge', 1, 4294967296, NULL)");
    KeyValueStore store;
    ASSERT_TRUE(store.Open(SavePath()));
    EXPECT_TRUE(store.HasKey("Huge"));
    EXPECT_EQ(store.GetInt("Huge", 9), 9);
}

TEST_F(KeyValueStoreTest, AClosedStoreReadsDefaultsAndRefusesWrites)
{
    KeyValueStore store;
    LogCapture log;
    store.SetInt("Coins", 1);
    EXPECT_EQ(store.GetInt("Coins", 3), 3);
    EXPECT_FALSE(store.HasKey("Coins"));
    // Only the write complains. The two reads on the closed store fall back without logging an
    // error, or the count would be higher.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(KeyValueStoreTest, AnEmptyFileBecomesTheSaveWithoutComplaint)
{
    fs::create_directories(SavePath().parent_path());
    // SQLite takes a file of zero length as a new, empty database, so this is not damage and no
    // copy is set aside.
    WriteBytes(SavePath(), "");
    LogCapture log;
    KeyValueStore store;
    ASSERT_TRUE(store.Open(SavePath()));
    store.SetInt("Coins", 2);
    EXPECT_EQ(store.GetInt("Coins"), 2);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_TRUE(CorruptCopies(SavePath().parent_path()).empty());
}

TEST_F(KeyValueStoreTest, OpenRefusesAFolderAndLeavesItAlone)
{
    // Makes save.db itself a folder. The folder inside it serves to show that nothing was moved or
    // deleted.
    fs::create_directories(SavePath() / "inside");
    LogCapture log;
    KeyValueStore store;
    EXPECT_FALSE(store.Open(SavePath()));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(fs::is_directory(SavePath() / "inside"));
    EXPECT_TRUE(CorruptCopies(SavePath().parent_path()).empty());
}

// One way of spoiling a save. Make receives a path whose parent folder exists and must leave a
// file there.
struct DamagedSave
{
    const char* Label;
    std::function<void(const fs::path&)> Make;
};

// Adds the parameter to the existing fixture, which already derives from Test, so only the
// parameter interface is mixed in.
class KeyValueStoreDamaged : public KeyValueStoreTest, public ::testing::WithParamInterface<DamagedSave>
{
};

TEST_P(KeyValueStoreDamaged, IsMovedAsideWithOneWarningAndAFreshSaveStarts)
{
    fs::create_directories(SavePath().parent_path());
    GetParam().Make(SavePath());
    // Taken before the store opens, so the copy set aside can be compared byte for byte with what
    // was there.
    const std::string original = ReadBytes(SavePath());
    {
        LogCapture log;
        KeyValueStore store;
        ASSERT_TRUE(store.Open(SavePath()));

        const std::vector<fs::path> copies = CorruptCopies(SavePath().parent_path());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(IsStampedCopyName(copies[0].filename().string())) << copies[0];
        EXPECT_EQ(ReadBytes(copies[0]), original);
        // Counts entries of every level, so a further error or note would fail here as well. The
        // one warning must be a single line naming both the save and its copy.
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].Level, LogLevel::Warning);
        EXPECT_EQ(log.Entries()[0].Text.find('\n'), std::string::npos);
        EXPECT_NE(log.Entries()[0].Text.find(SavePath().string()), std::string::npos);
        EXPECT_NE(log.Entries()[0].Text.find(copies[0].string()), std::string::npos);

        EXPECT_FALSE(store.HasKey("Coins"));
        store.SetInt("Coins", 12);
    }
    // The second opening must be silent, which shows that the replacement is a sound save and is
    // not set aside in turn.
    LogCapture log;
    KeyValueStore store;
    ASSERT_TRUE(store.Open(SavePath()));
    EXPECT_EQ(store.GetInt("Coins"), 12);
    EXPECT_TRUE(log.Entries().empty());
}

// The labels become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KeyValueStoreDamaged,
    ::testing::Values(
        DamagedSave{"RandomBytes",
                    [](const fs::path& file)
                    {
                        // The fixed seed gives the same bytes on each run, so a failure can be
                        // repeated.
                        std::mt19937 random(7);
                        std::string bytes(8192, '\0');
                        for (char& c : bytes)
                        {
                            c = static_cast<char>(random());
                        }
                        WriteBytes(file, bytes);
                    }},
        DamagedSave{"OtherSchema", [](const fs::path& file)
                    { RunSql(file, "CREATE TABLE players(id INTEGER, name TEXT)"); }},
        DamagedSave{"KvWithOtherColumns", [](const fs::path& file)
                    { RunSql(file, "CREATE TABLE kv(key TEXT PRIMARY KEY, value BLOB)"); }},
        DamagedSave{
            "DamagedPages",
            [](const fs::path& file)
            {
                // Builds a table with the expected columns and 400 rows of 200 characters each,
                // over 80000 bytes of text, so that the file spans many pages.
                RunSql(file, "CREATE TABLE kv(key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, sval TEXT);"
                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                             "INSERT INTO kv SELECT 'key' || i, 2, NULL, printf('%.200c', 'x') FROM n;");
                std::string bytes = ReadBytes(file);
                // Guards the fill below, which writes up to byte 12288 and would otherwise run
                // past the end of the string.
                ASSERT_GT(bytes.size(), 3u * 4096u);
                // Overwrites bytes 4096 to 12287 and leaves the start of the file whole. The
                // header still says SQLite, so the damage shows only when later pages are read.
                std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\x5A');
                WriteBytes(file, bytes);
            }}),
    [](const ::testing::TestParamInfo<DamagedSave>& info) { return std::string(info.param.Label); });

TEST(SaveFile, CorruptNamesCountUpWhenTaken)
{
    Tests::ScopedTempDir dir;
    const fs::path file = dir / "save.db";
    // The time is in seconds since 1970: 86400 is one day, 3600 one hour and 61 a minute and a
    // second, giving 2 January 1970, 01:01:01 in UTC.
    const fs::path first = Engine::SaveFile::CorruptName(file, 86400 + 3600 + 61);
    EXPECT_EQ(first.filename(), "save.db.corrupt-19700102-010101");
    // Occupies the first name, so the same second has to yield another one, ending in "-2".
    WriteBytes(first, "x");
    EXPECT_EQ(Engine::SaveFile::CorruptName(file, 86400 + 3600 + 61).filename(),
              "save.db.corrupt-19700102-010101-2");
}

// Make prepares the empty folder it is given and returns the path to be checked, which need not
// exist.
struct UsableCase
{
    const char* Label;
    std::function<fs::path(const fs::path& root)> Make;
    const char* Problem; // nullptr when usable
};

TEST(KeyValueStoreCheckUsable, TellsWhetherASaveCouldLiveThere)
{
    const UsableCase cases[] = {
        {"new file", [](const fs::path& root) { return root / "save.db"; }, nullptr},
        {"new file in new folders", [](const fs::path& root) { return root / "a" / "b" / "save.db"; },
         nullptr},
        {"existing file",
         [](const fs::path& root)
         {
             WriteBytes(root / "save.db", "");
             return root / "save.db";
         },
         nullptr},
        {"directory",
         [](const fs::path& root)
         {
             fs::create_directory(root / "dir");
             return root / "dir";
         },
         "is a directory"},
        {"under a regular file",
         [](const fs::path& root)
         {
             WriteBytes(root / "plain", "");
             return root / "plain" / "save.db";
         },
         "plain is not a directory"},
        {"deep under a regular file",
         [](const fs::path& root)
         {
             WriteBytes(root / "plain", "");
             return root / "plain" / "sub" / "save.db";
         },
         "plain is not a directory"},
        {"empty path", [](const fs::path&) { return fs::path(); }, "no save file"},
    };
    for (const UsableCase& c : cases)
    {
        SCOPED_TRACE(c.Label);
        Tests::ScopedTempDir dir;
        const fs::path file = c.Make(dir.Path());
        // Counted after Make has run, so only what the check itself adds would change the number.
        // Missing parent folders must not be created either.
        const auto before = std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator());
        std::string problem;
        EXPECT_EQ(KeyValueStore::CheckUsable(file, problem), c.Problem == nullptr);
        if (c.Problem != nullptr)
        {
            // Only part of the message is compared, since the rest holds the temporary folder's
            // path. For a path deep under a regular file, the message names that file, not the
            // missing folder below it.
            EXPECT_NE(problem.find(c.Problem), std::string::npos) << problem;
            EXPECT_EQ(problem.find('\n'), std::string::npos);
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), before)
            << "checking must not create anything";
    }
}

TEST(KeyValueStoreCheckUsable, RefusesWhatCannotBeWritten)
{
    // Root may write regardless of permission bits, so the refusals below would not happen.
    if (geteuid() == 0)
    {
        GTEST_SKIP() << "permission bits do not bind root";
    }
    Tests::ScopedTempDir dir;
    WriteBytes(dir / "readonly.db", "");
    fs::permissions(dir / "readonly.db", fs::perms::owner_read);
    fs::create_directory(dir / "locked");
    // Without write permission the folder can be listed and entered, but nothing can be created in
    // it.
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);

    std::string problem;
    EXPECT_FALSE(KeyValueStore::CheckUsable(dir / "readonly.db", problem));
    EXPECT_NE(problem.find("readonly.db"), std::string::npos) << problem;
    EXPECT_FALSE(KeyValueStore::CheckUsable(dir / "locked" / "save.db", problem));
    EXPECT_FALSE(KeyValueStore::CheckUsable(dir / "locked" / "new" / "save.db", problem));
    // Looks at the message of the last call, where "new" does not exist. The blame falls on the
    // nearest folder that does.
    EXPECT_NE(problem.find("locked is not writable"), std::string::npos) << problem;
}

TEST(KeyValueStoreDefaultPath, FollowsTheXdgDataFolder)
{
    struct Case
    {
        const char* DataHome;
        const char* Expected;
    };
    // Only an absolute XDG_DATA_HOME is used. Unset, empty and relative values all fall back to
    // .local/share under the home folder.
    const Case cases[] = {
        {"/data/me", "/data/me/molten-summit/save.db"},
        {nullptr, "/home/me/.local/share/molten-summit/save.db"},
        {"", "/home/me/.local/share/molten-summit/save.db"},
        {"relative/dir", "/home/me/.local/share/molten-summit/save.db"},
    };
    // HOME is set as well, so that the fallback does not depend on who runs the tests.
    Tests::ScopedEnvVar home("HOME", "/home/me");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.DataHome ? c.DataHome : "(unset)");
        Tests::ScopedEnvVar dataHome("XDG_DATA_HOME", c.DataHome);
        EXPECT_EQ(KeyValueStore::DefaultPath(), fs::path(c.Expected));
    }
}

TEST(SaveFile, OnlyWhatIsRecognisablyASaveMayBecomeOne)
{
    // The accepted cases include files that do not work as a save: one with a kv table of other
    // columns, and one with an SQLite header followed by rubbish. Strings holding zero bytes are
    // given an explicit length, because they would otherwise end at the first zero.
    const struct
    {
        const char* Label;
        std::function<void(const fs::path&)> Make;
        bool Recognisable;
    } cases[] = {
        {"nothing there", [](const fs::path&) {}, true},
        {"an empty file", [](const fs::path& f) { WriteBytes(f, ""); }, true},
        {"a save", [](const fs::path& f) { Engine::KeyValueStore().Open(f); }, true},
        {"a save with other columns", [](const fs::path& f) { RunSql(f, "CREATE TABLE kv(key TEXT, value BLOB)"); }, true},
        {"a database too damaged to read",
         [](const fs::path& f) { WriteBytes(f, std::string("SQLite format 3\0", 16) + std::string(4000, '\x5A')); }, true},
        {"a text", [](const fs::path& f) { WriteBytes(f, "Dear diary,\n"); }, false},
        {"a picture", [](const fs::path& f) { WriteBytes(f, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)); }, false},
        {"another program's database", [](const fs::path& f) { RunSql(f, "CREATE TABLE songs(title TEXT)"); }, false},
    };
    for (const auto& c : cases)
    {
        Tests::ScopedTempDir dir;
        const fs::path file = dir / "chosen.db";
        c.Make(file);
        // A missing file counts as empty here, and the comparison after the check treats it the
        // same way.
        const std::string before = fs::exists(file) ? ReadBytes(file) : std::string();
        std::string problem;
        EXPECT_EQ(Engine::SaveFile::CheckRecognisable(file, problem), c.Recognisable) << c.Label;
        // The message must be empty exactly when the file is accepted.
        EXPECT_EQ(problem.empty(), c.Recognisable) << c.Label << ": " << problem;
        EXPECT_EQ(fs::exists(file) ? ReadBytes(file) : std::string(), before) << c.Label << ": looking changed it";
        // SQLite keeps its rollback journal beside the database under this suffix, so one left
        // behind would mean that the check had started a write.
        EXPECT_FALSE(fs::exists(file.string() + "-journal")) << c.Label;
    }
}
