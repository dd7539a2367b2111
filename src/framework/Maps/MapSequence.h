#pragma once
// The order in which the maps are played, as resource paths of their map data; the content file
// "MapSequence" holds the game's.

#include "engine/resources/Asset.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace Engine
{
class AssetLoadContext;
}

namespace Framework::Maps
{

class MapSequence : public Engine::Asset
{
public:
    static constexpr const char* ResourcePath = "MapSequence";

    const std::vector<std::string>& Maps() const { return m_Maps; }

    // Builds the asset from a content file of type "MapSequence".
    static std::unique_ptr<Engine::Asset> Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx);

private:
    std::vector<std::string> m_Maps;
};

} // namespace Framework::Maps
