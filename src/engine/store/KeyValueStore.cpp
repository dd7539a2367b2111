/*
 * Stores integers and strings in one SQLite table through four statements that are prepared once
 * per connection. Opening tries an existing file first, moves it aside when it proves unusable,
 * and then creates a new one; a file that another process holds is reported and stays where it is.
 * Reads go through SelectRow and fall back to the caller's default, while writes pass
 * CheckWritable and end in Run, which logs a failure instead of returning it. A non-null
 * connection is what marks the store as open, so a failed attempt to open has to end in Close.
 */
#include "engine/store/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/store/SaveFile.h"
#include "engine/store/SaveSchema.h"

#include <array>
#include <limits>
#include <sqlite3.h>
#include <system_error>

namespace fs = std::filesystem;

namespace Engine
{
namespace
{
// SQLite keeps retrying a locked database for this long, two seconds, before a call gives up; the
// calling thread waits meanwhile.
constexpr int BusyTimeoutMs = 2000;

// The readers fetch columns by position: 0 is kind, 1 is ival, 2 is sval. Reordering this list
// breaks them without any compile error.
constexpr const char* SelectSql = "SELECT kind, ival, sval FROM kv WHERE key = ?1";
// All three value columns are replaced on a conflict, so a key that turns from integer to string
// keeps no stale number. ON CONFLICT(key) prepares only if the table has a unique constraint on
// key.
constexpr const char* UpsertSql = "INSERT INTO kv(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4) "
                                  "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, "
                                  "ival = excluded.ival, sval = excluded.sval";
constexpr const char* DeleteSql = "DELETE FROM kv WHERE key = ?1";
constexpr const char* DeleteAllSql = "DELETE FROM kv";

// Leaves a cached statement ready for its next use however the caller returns.
class StatementScope
{
public:
    explicit StatementScope(sqlite3_stmt* statement) : m_Statement(statement) {}
    ~StatementScope()
    {
        // A SELECT stopped on a row holds its read lock until it is reset. Resetting keeps the
        // bindings, so they are cleared separately; otherwise the statement would go on pointing
        // at text the caller may free.
        sqlite3_reset(m_Statement);
        sqlite3_clear_bindings(m_Statement);
    }
    StatementScope(const StatementScope&) = delete;
    StatementScope& operator=(const StatementScope&) = delete;

private:
    sqlite3_stmt* m_Statement;
};

// Binds text without copying; a null data pointer (an empty view) would bind SQL NULL instead.
int BindText(sqlite3_stmt* statement, int index, std::string_view text)
{
    // SQLITE_STATIC means SQLite keeps the pointer, so the text must outlive the statement's use.
    // Callers ensure that with a StatementScope, which drops the bindings before they return.
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int index)
{
    // The text is fetched before its byte count, because fetching may convert the value and change
    // its length. Using the count keeps zero bytes inside the string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    return text == nullptr ? std::string() : std::string(text, sqlite3_column_bytes(statement, index));
}
} // namespace

KeyValueStore::~KeyValueStore()
{
    Close();
}

bool KeyValueStore::Open(const fs::path& file)
{
    std::string problem;
    if (!Open(file, problem))
    {
        Log::Error("Save: " + problem);
        return false;
    }
    return true;
}

bool KeyValueStore::Open(const fs::path& file, std::string& problem)
{
    // Whatever was open is given up first, so a failed Open leaves the store closed and not on the
    // previous file.
    Close();
    if (file.empty())
    {
        problem = "no save file given";
        return false;
    }
    std::error_code ec;
    const fs::path full = fs::absolute(file, ec);
    if (!full.parent_path().empty())
    {
        fs::create_directories(full.parent_path(), ec);
        if (ec)
        {
            problem = "cannot create the folder " + full.parent_path().string() + ": " + ec.message();
            return false;
        }
    }
    // This follows links, so a link to a regular file is accepted as a save.
    const fs::file_status status = fs::status(full, ec);
    if (fs::exists(status))
    {
        if (!fs::is_regular_file(status))
        {
            problem = full.string() + " is not a regular file";
            return false;
        }
        // Kept apart from problem, because an unusable file may still end in success with a fresh
        // save.
        std::string reason;
        switch (OpenVerified(full, reason))
        {
        case SaveSchema::Verdict::Usable:
            m_File = full;
            return true;
        // A locked file may be perfectly good, so it must not be moved aside like a damaged one.
        case SaveSchema::Verdict::Busy:
            Close();
            problem = full.string() + " is in use by another process (" + reason + ")";
            return false;
        case SaveSchema::Verdict::Unusable:
            // The connection has to be gone before the file is renamed below.
            Close();
            break;
        }
        std::string moveProblem;
        const fs::path movedTo = SaveFile::MoveAside(full, moveProblem);
        // An empty path signals that the move failed. Returning here keeps a fresh save from being
        // created on top of the old file.
        if (movedTo.empty())
        {
            problem = full.string() + " cannot be used (" + reason + ") and cannot be moved aside (" + moveProblem +
                      ")";
            return false;
        }
        Log::Warning("Save: " + full.string() + " cannot be used (" + reason + "); moved it to " +
                     movedTo.string() + " and started a fresh save");
    }
    return OpenFresh(full, problem);
}

// The data lives exactly as long as the connection, so Close discards it. After a failure the
// store is closed: reads give defaults and writes are logged and dropped.
void KeyValueStore::OpenInMemory()
{
    Close();
    std::string problem;
    if (!OpenConnection(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, problem) ||
        !SaveSchema::Create(m_Db, problem) || !PrepareStatements(problem))
    {
        Log::Error("Save: cannot open an in-memory store: " + problem);
        Close();
    }
}

void KeyValueStore::Close()
{
    for (sqlite3_stmt** statement : {&m_Select, &m_Upsert, &m_Delete, &m_DeleteAll})
    {
        // Statements go before the connection, since sqlite3_close refuses to close while one is
        // outstanding. Both calls accept null, so this also cleans up a store that is closed or
        // only partly prepared.
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(m_Db);
    m_Db = nullptr;
    m_File.clear();
}

SaveSchema::Verdict KeyValueStore::OpenVerified(const fs::path& file, std::string& problem)
{
    // Without the create flag, a file that vanished since the check is an error instead of a new
    // empty database. On failure after this point the connection stays open for the caller to
    // close.
    if (!OpenConnection(file.string(), SQLITE_OPEN_READWRITE, problem))
    {
        return SaveSchema::Verdict::Unusable;
    }
    // SQLite may fall back to read-only access when writing is not permitted, so a successful open
    // does not yet prove that writes can work.
    if (sqlite3_db_readonly(m_Db, "main") == 1)
    {
        problem = "the file is read-only";
        return SaveSchema::Verdict::Unusable;
    }
    const SaveSchema::Verdict verdict = SaveSchema::Verify(m_Db, problem);
    if (verdict == SaveSchema::Verdict::Usable && !PrepareStatements(problem))
    {
        return SaveSchema::Verdict::Unusable;
    }
    return verdict;
}

bool KeyValueStore::OpenFresh(const fs::path& file, std::string& problem)
{
    std::string reason;
    // The order matters: the table must exist before statements naming it can be prepared. m_File
    // is set only once all three steps succeed.
    if (OpenConnection(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, reason) &&
        SaveSchema::Create(m_Db, reason) && PrepareStatements(reason))
    {
        m_File = file;
        return true;
    }
    problem = "cannot create a save at " + file.string() + ": " + reason;
    Close();
    return false;
}

bool KeyValueStore::OpenConnection(const std::string& name, int flags, std::string& problem)
{
    Close();
    const int rc = sqlite3_open_v2(name.c_str(), &m_Db, flags, nullptr);
    if (rc != SQLITE_OK)
    {
        // A failed open usually still yields a handle, which holds the message and needs closing.
        // The message is copied into problem before Close frees it; the handle is null only when
        // SQLite could not allocate one.
        problem = m_Db != nullptr ? sqlite3_errmsg(m_Db) : sqlite3_errstr(rc);
        Close();
        return false;
    }
    sqlite3_busy_timeout(m_Db, BusyTimeoutMs);
    return true;
}

bool KeyValueStore::PrepareStatements(std::string& problem)
{
    const std::array<std::pair<sqlite3_stmt**, const char*>, 4> statements{{
        {&m_Select, SelectSql},
        {&m_Upsert, UpsertSql},
        {&m_Delete, DeleteSql},
        {&m_DeleteAll, DeleteAllSql},
    }};
    for (const auto& [statement, sql] : statements)
    {
        // The flag tells SQLite that the statement will be kept for long. If one fails, those
        // already prepared stay in their members until Close finalizes them.
        if (sqlite3_prepare_v3(m_Db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK)
        {
            problem = sqlite3_errmsg(m_Db);
            return false;
        }
    }
    return true;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const
{
    if (!IsOpen())
    {
        return defaultValue;
    }
    StatementScope scope(m_Select);
    // Kind and storage type are both tested, because an SQLite column does not by itself guarantee
    // the type of its values.
    if (!SelectRow(key) || sqlite3_column_int(m_Select, 0) != static_cast<int>(Kind::Int) ||
        sqlite3_column_type(m_Select, 1) != SQLITE_INTEGER)
    {
        return defaultValue;
    }
    // Read at full width so that the range test sees the real value: sqlite3_column_int would turn
    // 4294967297 into 1.
    const sqlite3_int64 value = sqlite3_column_int64(m_Select, 1);
    // Only a 32-bit value is an integer of ours; anything wider was written by someone else.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    {
        return defaultValue;
    }
    return static_cast<int>(value);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    if (!IsOpen())
    {
        return std::string(defaultValue);
    }
    StatementScope scope(m_Select);
    if (!SelectRow(key) || sqlite3_column_int(m_Select, 0) != static_cast<int>(Kind::String) ||
        sqlite3_column_type(m_Select, 2) != SQLITE_TEXT)
    {
        return std::string(defaultValue);
    }
    // The copy is made before scope resets the statement and invalidates the column's memory. A
    // stored empty string comes back as empty, not as the default.
    return ColumnText(m_Select, 2);
}

bool KeyValueStore::HasKey(std::string_view key) const
{
    if (!IsOpen())
    {
        return false;
    }
    StatementScope scope(m_Select);
    // True for either kind, so GetInt can still return its default for a key that exists as a
    // string.
    return SelectRow(key);
}

bool KeyValueStore::SelectRow(std::string_view key) const
{
    BindText(m_Select, 1, key);
    // The statement is left on the row for the caller to read columns, so the caller must already
    // hold a StatementScope. SQLITE_DONE just means no such key; other results are logged and then
    // treated as missing.
    const int rc = sqlite3_step(m_Select);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
    {
        Log::Error("Save: cannot read \"" + std::string(key) + "\": " + sqlite3_errmsg(m_Db));
    }
    return rc == SQLITE_ROW;
}

void KeyValueStore::SetInt(std::string_view key, int value)
{
    Upsert(key, Kind::Int, value, {});
}

void KeyValueStore::SetString(std::string_view key, std::string_view value)
{
    Upsert(key, Kind::String, 0, value);
}

void KeyValueStore::Upsert(std::string_view key, Kind kind, long long ival, std::string_view sval)
{
    if (!CheckWritable(key))
    {
        return;
    }
    StatementScope scope(m_Upsert);
    BindText(m_Upsert, 1, key);
    sqlite3_bind_int(m_Upsert, 2, static_cast<int>(kind));
    // The column of the other kind is set to NULL: SetInt with 5 stores kind 1, ival 5, sval NULL,
    // and SetString with an empty value stores kind 2, ival NULL and an empty text.
    if (kind == Kind::Int)
    {
        sqlite3_bind_int64(m_Upsert, 3, ival);
        sqlite3_bind_null(m_Upsert, 4);
    }
    else
    {
        sqlite3_bind_null(m_Upsert, 3);
        BindText(m_Upsert, 4, sval);
    }
    Run(m_Upsert, key, "write");
}

void KeyValueStore::DeleteKey(std::string_view key)
{
    if (!CheckWritable(key))
    {
        return;
    }
    StatementScope scope(m_Delete);
    BindText(m_Delete, 1, key);
    // Deleting a key that does not exist also finishes with SQLITE_DONE, so it logs nothing.
    Run(m_Delete, key, "delete");
}

void KeyValueStore::DeleteAll()
{
    if (!CheckWritable("*"))
    {
        return;
    }
    StatementScope scope(m_DeleteAll);
    // The star is only a label for the log; this statement has no parameters.
    Run(m_DeleteAll, "*", "delete");
}

void KeyValueStore::Run(sqlite3_stmt* statement, std::string_view key, const char* action)
{
    // Outside a transaction each statement commits on its own before step returns.
    if (sqlite3_step(statement) != SQLITE_DONE)
    {
        Log::Error(std::string("Save: cannot ") + action + " \"" + std::string(key) +
                   "\": " + sqlite3_errmsg(m_Db));
    }
}

bool KeyValueStore::CheckWritable(std::string_view key) const
{
    // Writes to a closed store are logged because they lose data, whereas reads quietly return
    // defaults.
    if (!IsOpen())
    {
        Log::Error("Save: cannot change \"" + std::string(key) + "\": the store is not open");
    }
    return IsOpen();
}

fs::path KeyValueStore::DefaultPath()
{
    return SaveFile::DefaultPath();
}

bool KeyValueStore::CheckUsable(const fs::path& file, std::string& problem)
{
    return SaveFile::CheckUsable(file, problem);
}

bool KeyValueStore::CheckRecognisable(const fs::path& file, std::string& problem)
{
    return SaveFile::CheckRecognisable(file, problem);
}

} // namespace Engine
