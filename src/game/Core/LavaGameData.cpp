/*
 * Loads the lava game's data asset, whose file may hold no field but type.
 */
#include "game/Core/LavaGameData.h"

#include "engine/resources/AssetLoadContext.h"

#include <nlohmann/json.hpp>

std::unique_ptr<Engine::Asset> LavaGameData::Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx)
{
    ctx.RejectUnknownFields(body, {"type"});
    return std::make_unique<LavaGameData>();
}
