#pragma once
// A fresh folder under the system temp directory for one test, removed with everything in it when
// the test ends.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Tests
{

class ScopedTempDir
{
public:
    ScopedTempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ms-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
        {
            throw std::runtime_error("cannot create a temporary folder");
        }
        m_Path = pattern;
    }
    ~ScopedTempDir()
    {
        std::error_code ec;
        std::filesystem::permissions(m_Path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_Path, ec);
    }
    ScopedTempDir(const ScopedTempDir&) = delete;
    ScopedTempDir& operator=(const ScopedTempDir&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return m_Path / relative; }

private:
    std::filesystem::path m_Path;
};

} // namespace Tests
