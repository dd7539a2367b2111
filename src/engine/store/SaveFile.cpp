/*
 * Decides where the save lives by default, judges whether a path can hold one, and moves a damaged
 * database out of the way. The two checks only look at the file system and put their reason in
 * problem when they refuse. MoveAside asks CorruptName for an unused name and then takes SQLite's
 * companion files along with the database. The functions share no state, so each can be called on
 * its own.
 */
#include "engine/store/SaveFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <pwd.h>
#include <sqlite3.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace Engine
{
namespace
{
// HOME wins over the password database; an empty HOME counts as unset. An empty path means that
// neither named a folder.
fs::path HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0')
    {
        return home;
    }
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives a return value of 0 with found still null, so both are tested.
    // pw_dir points into buffer, and the returned path copies it in time.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr)
    {
        return found->pw_dir;
    }
    return {};
}

// Whether something (even a dangling link) already has this name.
bool Taken(const fs::path& path)
{
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

// Returns an empty string when access is granted, which callers use as the sign of success.
std::string AccessProblem(const fs::path& path, int mode, const char* what)
{
    if (access(path.c_str(), mode) == 0)
    {
        return {};
    }
    return path.string() + " " + what + " (" + std::strerror(errno) + ")";
}
} // namespace

fs::path SaveFile::DefaultPath()
{
    fs::path base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid for XDG variables and must be ignored.
    if (dataHome != nullptr && fs::path(dataHome).is_absolute())
    {
        // With /data the result is /data/molten-summit/save.db; with data, or an empty value, the
        // home folder is used instead.
        base = dataHome;
    }
    else
    {
        base = HomeFolder() / ".local" / "share";
    }
    return base / "molten-summit" / "save.db";
}

bool SaveFile::CheckUsable(const fs::path& file, std::string& problem)
{
    if (file.empty())
    {
        problem = "no save file given";
        return false;
    }
    std::error_code ec;
    const fs::path full = fs::absolute(file, ec);
    const fs::file_status status = fs::status(full, ec);
    // A missing file may set ec too, yet it is fine here because the save can be created.
    if (ec && status.type() != fs::file_type::not_found)
    {
        problem = full.string() + " cannot be inspected (" + ec.message() + ")";
        return false;
    }
    fs::path folder = full.parent_path();
    if (fs::exists(status))
    {
        if (fs::is_directory(status))
        {
            problem = full.string() + " is a directory";
            return false;
        }
        if (!fs::is_regular_file(status))
        {
            problem = full.string() + " is not a regular file";
            return false;
        }
        problem = AccessProblem(full, R_OK | W_OK, "is not readable and writable");
        if (!problem.empty())
        {
            return false;
        }
    }
    else
    {
        // The folders would be created: the nearest one that exists must let us do that.
        while (folder.has_relative_path() && fs::status(folder, ec).type() == fs::file_type::not_found)
        {
            // For /srv/x/y/save.db where only /srv exists, folder goes from /srv/x/y to /srv/x to
            // /srv and stops. At the root there is no relative part left, which also ends the
            // loop.
            folder = folder.parent_path();
        }
    }
    // This also catches a regular file standing where one of the folders would have to be.
    if (!fs::is_directory(folder, ec))
    {
        problem = folder.string() + " is not a directory";
        return false;
    }
    // SQLite writes its journal beside the file, so the folder itself must be writable too.
    problem = AccessProblem(folder, W_OK | X_OK, "is not writable");
    return problem.empty();
}

bool SaveFile::CheckRecognisable(const fs::path& file, std::string& problem)
{
    std::error_code ec;
    // A missing or empty file holds nothing to lose, and Open itself refuses anything that is not
    // a regular file.
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) == 0)
    {
        return true;
    }
    static constexpr char Header[] = "SQLite format 3";
    // The array size includes the terminating zero, which is part of the 16-byte signature SQLite
    // files begin with. A shorter file fails the count test below.
    char start[sizeof Header] = {};
    std::ifstream in(file, std::ios::binary);
    in.read(start, sizeof start);
    bool recognised = in.gcount() == static_cast<std::streamsize>(sizeof start) &&
                      std::memcmp(start, Header, sizeof Header) == 0;
    if (recognised)
    {
        // Only a readable database that has tables, but none called kv, is refused here. One with
        // no tables, or one that SQLite cannot open or query, still counts as recognised, so a
        // damaged save is left for Open to handle.
        sqlite3* db = nullptr;
        sqlite3_stmt* tables = nullptr;
        // Read-only: looking must not change the file, not even its journal.
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table'", -1, &tables,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(tables) == SQLITE_ROW && sqlite3_column_int(tables, 0) > 0)
        {
            // The first statement must be released before its pointer is reused for the second
            // query.
            sqlite3_finalize(tables);
            tables = nullptr;
            recognised = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'",
                                            -1, &tables, nullptr) != SQLITE_OK ||
                         sqlite3_step(tables) == SQLITE_ROW;
        }
        // Reached on success and failure alike: finalizing null does nothing, and a handle from a
        // failed open needs closing as well.
        sqlite3_finalize(tables);
        sqlite3_close(db);
    }
    if (!recognised)
    {
        problem = file.string() + " is not a save of this game; the file was left alone (give another path)";
    }
    return recognised;
}

fs::path SaveFile::CorruptName(const fs::path& file, std::time_t when)
{
    std::tm utc{};
    gmtime_r(&when, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = file.string() + ".corrupt-" + stamp;
    fs::path candidate = base;
    // The plain stamp is tried first, so a second file moved within the same second ends in -2 and
    // the next in -3.
    for (int counter = 2; Taken(candidate); ++counter)
    {
        candidate = base + "-" + std::to_string(counter);
    }
    return candidate;
}

fs::path SaveFile::MoveAside(const fs::path& file, std::string& problem)
{
    // A rename replaces an existing target, so the name must be unused or an earlier set-aside
    // save would be lost. It lies in the same folder, which avoids a move across file systems.
    const fs::path target = CorruptName(file, std::time(nullptr));
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec)
    {
        problem = ec.message();
        return {};
    }
    // A journal left beside the fresh file would be played back into it, so it goes along.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
    {
        // SQLite finds these files by appending the suffix to the database's full name, so
        // save.db-wal has to become the new name plus -wal to stay paired with the moved file.
        const fs::path companion = file.string() + suffix;
        if (Taken(companion))
        {
            fs::rename(companion, target.string() + suffix, ec);
            if (ec)
            {
                // If it cannot follow, it is deleted so as not to meet the fresh save. The
                // database itself has already moved, so target is returned either way.
                fs::remove(companion, ec);
            }
        }
    }
    return target;
}

} // namespace Engine
