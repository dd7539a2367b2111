#pragma once
// A lava map read from a map file: the map's data (scene name, title, music, lava duration) and the
// layout its scene is built from. The file's "type" is "LavaMap".

#include "game/Maps/LavaMapData.h"
#include "game/Maps/MapLayout.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace Engine
{
class Asset;
class AssetLoadContext;
} // namespace Engine

class LavaMapFile : public LavaMapData
{
public:
    static constexpr const char* TypeName = "LavaMap";

    const MapLayout& Layout() const { return m_Layout; }
    void SetLayout(MapLayout layout) { m_Layout = std::move(layout); }

    // Builds the asset from a content file of type "LavaMap"; the scene is named after the file
    // unless the file names it.
    static std::unique_ptr<Engine::Asset> Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx);
    // Reads a map file from anywhere on disk; none with the problems ("<file>: <field>: <problem>").
    static std::unique_ptr<LavaMapFile> ReadFile(const std::filesystem::path& file, std::vector<std::string>& errors);

private:
    MapLayout m_Layout;
};
