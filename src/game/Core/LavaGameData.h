#pragma once
// The lava game's global data.

#include "framework/Core/GameData.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace Engine
{
class AssetLoadContext;
}

class LavaGameData : public Framework::GameData
{
public:
    std::string DefaultPlayerSkin() const override { return "Schoolgirl"; }

    // Builds the asset from a content file of type "LavaGameData".
    static std::unique_ptr<Engine::Asset> Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx);
};
