#pragma once
// The file-system side of the save: where it lives by default, whether a path could hold one, and
// moving a damaged save out of the way so a fresh one can take its place.

#include <ctime>
#include <filesystem>
#include <string>

namespace Engine
{

class SaveFile
{
public:
    static std::filesystem::path DefaultPath();
    static bool CheckUsable(const std::filesystem::path& file, std::string& problem);
    // Whether what lies at file may become or stay the save: nothing, an empty file, or an SQLite
    // database that holds the save's table or is too damaged to tell. A document, a picture or
    // another program's database is not; false with a one-line reason then.
    static bool CheckRecognisable(const std::filesystem::path& file, std::string& problem);

    // Renames file to "<file>.corrupt-<UTC yyyymmdd-hhmmss>" (with "-2", "-3", ... when taken), taking
    // SQLite's journal files along. Returns the new path, or an empty path and the reason in problem.
    static std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& problem);
    // The first free "<file>.corrupt-<stamp>[-N]" name for the given time.
    static std::filesystem::path CorruptName(const std::filesystem::path& file, std::time_t when);
};

} // namespace Engine
