#pragma once
// What a save database must hold: one kv table with fixed columns. Checks an opened database
// against it, and creates the table in a new or empty one.

#include <string>

struct sqlite3;

namespace Engine
{

class SaveSchema
{
public:
    enum class Verdict
    {
        Usable,
        Unusable,
        Busy, // locked by another process: not damaged, so it must not be moved aside
    };

    static bool Create(sqlite3* db, std::string& problem);
    // Runs SQLite's quick integrity check and compares the kv table; an empty database gets the
    // table and is usable. Otherwise the reason goes to problem, on one line.
    static Verdict Verify(sqlite3* db, std::string& problem);

private:
    static bool VerifyColumns(sqlite3* db, std::string& problem);
};

} // namespace Engine
