#pragma once
// Reads the scene part of a map file (geometry, points, lava, navigation links) into a layout,
// reporting every problem with its field through the load context.

#include "game/Maps/MapLayout.h"

#include <nlohmann/json_fwd.hpp>

namespace Engine
{
class AssetLoadContext;
}

class MapFileReader
{
public:
    static MapLayout Read(const nlohmann::json& body, Engine::AssetLoadContext& ctx);

private:
    static MapLayout::Point ReadPoint(const nlohmann::json& value, Engine::AssetLoadContext& ctx);
    static std::vector<MapLayout::Point> ReadPoints(const nlohmann::json& body, const char* field,
                                                    Engine::AssetLoadContext& ctx);
    static MapLayout::Piece ReadPiece(const nlohmann::json& value, Engine::AssetLoadContext& ctx);
    static void ReadMesh(const nlohmann::json& value, MapLayout::Piece& piece, Engine::AssetLoadContext& ctx);
    static MapLayout::NavLink ReadNavLink(const nlohmann::json& value, Engine::AssetLoadContext& ctx);
};
