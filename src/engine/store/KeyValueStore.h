#pragma once
// The player's save: integers and strings under string keys in one SQLite file. Every write is
// committed before the call returns, so a killed game loses nothing; a damaged file is moved aside.

#include "engine/store/SaveSchema.h"

#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine
{

class KeyValueStore
{
public:
    KeyValueStore() = default;
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Opens the save at file, creating it and its folders when missing. A file that is not a usable
    // save is renamed to "<file>.corrupt-<UTC time>" with one warning and a fresh save replaces it.
    // False only when no store could be opened at file at all.
    bool Open(const std::filesystem::path& file);
    // As Open, but a failure is told through problem (one line) instead of the log.
    bool Open(const std::filesystem::path& file, std::string& problem);
    // A store that lives in memory only, for tests and runs that must leave no file behind.
    void OpenInMemory();
    void Close();
    bool IsOpen() const { return m_Db != nullptr; }
    // The open file; empty when closed or in memory.
    const std::filesystem::path& File() const { return m_File; }

    // Reads return the default when the key is missing or holds the other kind of value.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // $XDG_DATA_HOME/molten-summit/save.db, else $HOME/.local/share/molten-summit/save.db.
    static std::filesystem::path DefaultPath();
    // Checks, without creating or writing anything, that a save could live at file; when not, false
    // and a one-line reason in problem.
    static bool CheckUsable(const std::filesystem::path& file, std::string& problem);
    // Whether the file at a path the player chose may become the save: false, with a one-line
    // reason, for a file that is not recognisably ours (Open would move it aside).
    static bool CheckRecognisable(const std::filesystem::path& file, std::string& problem);

private:
    enum class Kind
    {
        Int = 1,
        String = 2,
    };

    SaveSchema::Verdict OpenVerified(const std::filesystem::path& file, std::string& problem);
    bool OpenFresh(const std::filesystem::path& file, std::string& problem);
    bool OpenConnection(const std::string& name, int flags, std::string& problem);
    bool PrepareStatements(std::string& problem);
    // Positions m_Select on key's row; false when there is none.
    bool SelectRow(std::string_view key) const;
    void Upsert(std::string_view key, Kind kind, long long ival, std::string_view sval);
    void Run(sqlite3_stmt* statement, std::string_view key, const char* action);
    bool CheckWritable(std::string_view key) const;

    sqlite3* m_Db = nullptr;
    sqlite3_stmt* m_Select = nullptr;
    sqlite3_stmt* m_Upsert = nullptr;
    sqlite3_stmt* m_Delete = nullptr;
    sqlite3_stmt* m_DeleteAll = nullptr;
    std::filesystem::path m_File;
};

} // namespace Engine
