#pragma once
// The build cache of a navigation mesh on disk: a small checked binary file holding the build key,
// the settings, area names, links and Detour's tile data. A file that is missing, stale or damaged
// in any way reads as absent.

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuildSettings.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine
{

struct NavMeshCacheData
{
    NavMeshBuildSettings Settings;
    std::vector<std::string> AreaNames;
    std::vector<NavLink> Links;
    std::vector<unsigned char> Tile;
};

class NavMeshCacheFile
{
public:
    static constexpr uint32_t Version = 1;

    // Writes to a temporary file beside file, then renames it over file.
    static bool Write(const std::filesystem::path& file, uint64_t key, const NavMeshCacheData& data,
                      std::string& error);
    // False (data unspecified) unless the file is whole, of this version and stored under key.
    static bool Read(const std::filesystem::path& file, uint64_t key, NavMeshCacheData& data);
    // Whether tile is Detour tile data whose counts add up to its size and whose indices stay inside it.
    static bool TileIsSound(const std::vector<unsigned char>& tile);
};

} // namespace Engine
