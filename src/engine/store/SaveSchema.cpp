/*
 * Decides whether an opened SQLite database can serve as the save, and lays down its single table
 * when the database is new. Verify first lets SQLite check the pages, then hands over to
 * VerifyColumns, which compares the columns of kv with ExpectedColumns. A database with nothing in
 * it goes through Create instead, so verifying can write to the database.
 */
#include "engine/store/SaveSchema.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sqlite3.h>
#include <string_view>

namespace Engine
{
namespace
{
// IF NOT EXISTS leaves a present kv untouched whatever its columns, so success here does not prove
// the layout; VerifyColumns does that.
constexpr const char* CreateSql =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, sval TEXT)";

struct Column
{
    std::string_view Name;
    std::string_view Type;
    bool PrimaryKey;
};
// In the order of CreateSql; change both together, or a freshly created save fails its next check.
constexpr std::array<Column, 4> ExpectedColumns{{
    {"key", "TEXT", true},
    {"kind", "INTEGER", false},
    {"ival", "INTEGER", false},
    {"sval", "TEXT", false},
}};

std::string ColumnText(sqlite3_stmt* statement, int index)
{
    // The text is fetched before its byte count, so the count belongs to the UTF-8 form. SQL NULL
    // becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    return text == nullptr ? std::string() : std::string(text, sqlite3_column_bytes(statement, index));
}

// SQLite's integrity report spans many lines; the log gets its start, on one line.
std::string OneLine(std::string text)
{
    constexpr size_t MaxLength = 160;
    std::replace(text.begin(), text.end(), '\n', ' ');
    if (text.size() > MaxLength)
    {
        text.resize(MaxLength);
        text += "...";
    }
    return text;
}

// Ignores case, since SQLite reports a column type as it was declared: "text" equals "TEXT".
bool SameWord(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool IsEmptyDatabase(sqlite3* db)
{
    sqlite3_stmt* tables = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &tables, nullptr);
    // If the query could not be prepared, the step yields no row and the database counts as not
    // empty, so no table is added.
    const bool empty = sqlite3_step(tables) == SQLITE_ROW && sqlite3_column_int(tables, 0) == 0;
    sqlite3_finalize(tables);
    return empty;
}
} // namespace

bool SaveSchema::Create(sqlite3* db, std::string& problem)
{
    if (sqlite3_exec(db, CreateSql, nullptr, nullptr, nullptr) != SQLITE_OK)
    {
        problem = sqlite3_errmsg(db);
        return false;
    }
    return true;
}

SaveSchema::Verdict SaveSchema::Verify(sqlite3* db, std::string& problem)
{
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    std::string result;
    if (rc == SQLITE_OK)
    {
        // One row is enough: a healthy database gives the single row "ok", a damaged one starts
        // listing its problems.
        rc = sqlite3_step(check);
        result = rc == SQLITE_ROW ? ColumnText(check, 0) : std::string();
    }
    sqlite3_finalize(check);
    // Tested before the general failure below, which would report a locked save as Unusable.
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
    {
        problem = sqlite3_errmsg(db);
        return Verdict::Busy;
    }
    if (rc != SQLITE_ROW)
    {
        problem = sqlite3_errmsg(db);
        return Verdict::Unusable;
    }
    if (result != "ok")
    {
        problem = "integrity check failed: " + OneLine(result);
        return Verdict::Unusable;
    }
    return VerifyColumns(db, problem) ? Verdict::Usable : Verdict::Unusable;
}

bool SaveSchema::VerifyColumns(sqlite3* db, std::string& problem)
{
    sqlite3_stmt* info = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('kv') ORDER BY cid", -1, &info,
                           nullptr) != SQLITE_OK)
    {
        problem = sqlite3_errmsg(db);
        return false;
    }
    size_t count = 0;
    bool matches = true;
    while (sqlite3_step(info) == SQLITE_ROW)
    {
        // Extra columns are not compared but still counted, so a fifth one fails the size test
        // below.
        if (count < ExpectedColumns.size())
        {
            const Column& expected = ExpectedColumns[count];
            matches = matches && SameWord(ColumnText(info, 0), expected.Name) &&
                      SameWord(ColumnText(info, 1), expected.Type) &&
                      (sqlite3_column_int(info, 2) != 0) == expected.PrimaryKey;
        }
        ++count;
    }
    sqlite3_finalize(info);
    if (count == 0)
    {
        // An empty database (a zero-byte file, say) simply becomes the save.
        if (IsEmptyDatabase(db))
        {
            return Create(db, problem);
        }
        problem = "the database holds other tables, not a save";
        return false;
    }
    // The count catches what matches cannot: with sval missing, three columns agree but 3 is not
    // 4.
    if (!matches || count != ExpectedColumns.size())
    {
        problem = "the table kv has unexpected columns";
        return false;
    }
    return true;
}

} // namespace Engine
