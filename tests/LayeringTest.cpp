// Each layer of src/ includes only the layers below it.

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace
{

// What each layer may include besides itself.
const std::map<std::string, std::set<std::string>>& AllowedIncludes()
{
    // The keys double as the list of known layers, so a new layer needs an entry here before its
    // files are checked. The controller and monetization layers do not list each other, so neither
    // may include the other.
    static const std::map<std::string, std::set<std::string>> allowed = {
        {"engine", {}},
        {"kitbase", {"engine"}},
        {"controller", {"kitbase", "engine"}},
        {"monetization", {"kitbase", "engine"}},
        {"framework", {"controller", "monetization", "kitbase", "engine"}},
        {"game", {"framework", "controller", "monetization", "kitbase", "engine"}},
        {"app", {"game", "framework", "controller", "monetization", "kitbase", "engine"}},
    };
    return allowed;
}

TEST(LayeringTest, NoLayerIncludesALayerAboveIt)
{
    const std::filesystem::path src = std::filesystem::path(MS_SOURCE_DIR) / "src";
    // Captures the lower-case word before the first slash: "engine/core/Log.h" gives engine, while
    // <map> has no slash and does not match.
    const std::regex include(R"(^\s*#\s*include\s*[<"]([a-z]+)/)");
    int filesChecked = 0;
    for (const auto& [layer, allowed] : AllowedIncludes())
    {
        if (!std::filesystem::exists(src / layer))
        {
            // A layer without a folder is passed over, which is why the number of files is checked
            // at the end.
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(src / layer))
        {
            if (!entry.is_regular_file())
            {
                continue;
            }
            ++filesChecked;
            std::ifstream file(entry.path());
            std::string line;
            int number = 0;
            while (std::getline(file, line))
            {
                ++number;
                std::smatch match;
                if (!std::regex_search(line, match, include))
                {
                    continue;
                }
                std::string target = match[1];
                // Includes within the layer are fine, and a target that is no key is an outside
                // library: nlohmann/json.hpp gives nlohmann, which is not judged.
                if (target == layer || !AllowedIncludes().contains(target))
                {
                    continue;
                }
                EXPECT_TRUE(allowed.contains(target))
                    << entry.path().string() << ":" << number << ": " << layer << " includes " << target;
            }
        }
    }
    // With a wrong source path the loop would find no files and the test would pass without
    // checking anything.
    EXPECT_GT(filesChecked, 0);
}

TEST(LayeringTest, OnlyTheEngineBackendsTouchPlatformHeaders)
{
    const std::filesystem::path src = std::filesystem::path(MS_SOURCE_DIR) / "src";
    // The 2 is optional, so SDL/ and SDL2/ both match. Names without a slash match as prefixes:
    // sndfile also catches sndfile.h.
    const std::regex platform(R"(^\s*#\s*include\s*[<"](SDL2?/|SDL\.h|epoxy/|GL/|AL/|sndfile|fluidsynth|btBullet|Bullet|sqlite3))");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src))
    {
        if (!entry.is_regular_file())
        {
            continue;
        }
        std::string path = entry.path().generic_string();
        // The generic form uses forward slashes, which this search relies on.
        if (path.find("/src/engine/") != std::string::npos)
        {
            continue;
        }
        std::ifstream file(entry.path());
        std::string line;
        while (std::getline(file, line))
        {
            EXPECT_FALSE(std::regex_search(line, platform)) << path << ": " << line;
        }
    }
}

} // namespace
