#pragma once
// The files the command line asks the game to write (--report, --screenshot), checked before
// anything is written: each must be writable now, and none may land on a file the game reads or
// keeps (the save and its journals, a map file, the content folder), whatever name it goes by.

#include <filesystem>
#include <string>
#include <vector>

namespace App
{

class OutputPaths
{
public:
    // A file the game reads or keeps, named for messages ("the save").
    struct Kept
    {
        std::string What;
        std::filesystem::path Path;
    };

    // Whether a file could be written at path now, writing nothing; else a one-line reason.
    static bool CheckWritable(const std::filesystem::path& path, std::string& problem);
    // Whether a and b are one file, also by another name (a link, "..", a relative path).
    static bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);
    // Whether path lies inside folder.
    static bool Inside(const std::filesystem::path& path, const std::filesystem::path& folder);

    // Checks flag's output path against what is kept and against the outputs checked before it.
    bool Check(const std::string& flag, const std::filesystem::path& path, std::string& problem);
    void Keep(std::string what, std::filesystem::path path);
    // The save and the journal files SQLite keeps beside it.
    void KeepSave(const std::filesystem::path& save);
    void KeepFolder(std::string what, std::filesystem::path folder);

private:
    std::vector<Kept> m_Kept;
    std::vector<Kept> m_Folders;
};

} // namespace App
