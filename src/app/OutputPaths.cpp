/*
 * Vets output paths before anything is written to them. Files and folders to protect are
 * registered first; Check then compares a path with both lists, probes that it can be written, and
 * on success adds it to the kept files, so that a later flag cannot name the same output.
 * Registration must therefore come before the checks it is to affect. A refused path fills problem
 * and leaves both lists as they were.
 */
#include "app/OutputPaths.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace App
{
namespace
{
std::string Quoted(const fs::path& path)
{
    return "'" + Engine::Log::Excerpt(path.string(), 80) + "'";
}

// The path as the file system resolves it, as far as it exists.
fs::path Resolved(const fs::path& path)
{
    std::error_code ec;
    // Resolves links in the part that exists and tidies the rest, so a file not made yet still
    // compares: from /w, "out/../a.txt" gives /w/a.txt. On an error only the text is normalized
    // and links stay as written.
    fs::path resolved = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return ec ? fs::absolute(path, ec).lexically_normal() : resolved;
}

// Whether a new file could be made in folder: an unnamed temporary file that vanishes when
// closed where the file system has them, else a named one removed at once.
bool FolderTakesFiles(const fs::path& folder, int& error)
{
    int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0)
    {
        close(fd);
        return true;
    }
    // These codes can mean that unnamed files are not supported here, so the named probe decides;
    // another code, such as EACCES, is already the answer.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
    {
        error = errno;
        return false;
    }
    const fs::path probe = folder / (".molten-summit-probe-" + std::to_string(getpid()));
    // O_EXCL refuses a name already taken, so the unlink below removes only a file made here.
    fd = open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        error = errno;
        return false;
    }
    close(fd);
    unlink(probe.c_str());
    return true;
}
} // namespace

bool OutputPaths::CheckWritable(const fs::path& path, std::string& problem)
{
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (fs::exists(status))
    {
        if (fs::is_directory(status))
        {
            problem = Quoted(path) + " is a folder";
            return false;
        }
        // Opened, not truncated: nothing changes until the game writes. A pipe without a reader
        // must not hang the check.
        const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        // A pipe without a reader fails here with ENXIO and is reported as not writable.
        if (fd < 0)
        {
            problem = Quoted(path) + " cannot be written (" + std::strerror(errno) + ")";
            return false;
        }
        close(fd);
        return true;
    }
    // A bare name such as "report.json" has an empty parent, which stands for the working folder.
    const fs::path parent = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const fs::file_status folder = fs::status(parent, ec);
    if (!fs::exists(folder))
    {
        problem = "folder " + Quoted(parent) + " does not exist";
        return false;
    }
    if (!fs::is_directory(folder))
    {
        problem = Quoted(parent) + " is not a folder";
        return false;
    }
    int error = 0;
    if (!FolderTakesFiles(parent, error))
    {
        problem = "folder " + Quoted(parent) + " is not writable (" + std::strerror(error) + ")";
        return false;
    }
    return true;
}

bool OutputPaths::SameFile(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    if (fs::exists(a, ec) && fs::exists(b, ec))
    {
        // Compares the files themselves, so hard links match too. It needs both to exist;
        // otherwise the resolved paths are compared.
        return fs::equivalent(a, b, ec);
    }
    return Resolved(a) == Resolved(b);
}

bool OutputPaths::Inside(const fs::path& path, const fs::path& folder)
{
    // For folder /g/content, /g/content/maps/a gives "maps/a" and is inside, /g/save gives
    // "../save" and is not, and the folder itself gives ".", which does not count.
    const fs::path relative = Resolved(path).lexically_relative(Resolved(folder));
    return !relative.empty() && *relative.begin() != ".." && relative != ".";
}

void OutputPaths::Keep(std::string what, fs::path path)
{
    m_Kept.push_back({std::move(what), std::move(path)});
}

void OutputPaths::KeepSave(const fs::path& save)
{
    Keep("the save", save);
    for (const char* suffix : {"-journal", "-wal", "-shm"})
    {
        // The suffix follows the whole file name: "game.db" gives "game.db-wal". A journal that
        // does not exist yet is still matched by its resolved path.
        Keep("the save's journal", save.string() + suffix);
    }
}

void OutputPaths::KeepFolder(std::string what, fs::path folder)
{
    m_Folders.push_back({std::move(what), std::move(folder)});
}

bool OutputPaths::Check(const std::string& flag, const fs::path& path, std::string& problem)
{
    // Files come before folders, so a kept file in a kept folder is named as that file.
    for (const Kept& kept : m_Kept)
    {
        if (SameFile(path, kept.Path))
        {
            problem = flag + ": " + Quoted(path) + " is " + kept.What + "; write to another file";
            return false;
        }
    }
    for (const Kept& folder : m_Folders)
    {
        if (Inside(path, folder.Path))
        {
            problem = flag + ": " + Quoted(path) + " lies inside " + folder.What + "; write elsewhere";
            return false;
        }
    }
    if (!CheckWritable(path, problem))
    {
        problem = flag + ": " + problem;
        return false;
    }
    Keep("the file " + flag + " writes", path);
    return true;
}

} // namespace App
