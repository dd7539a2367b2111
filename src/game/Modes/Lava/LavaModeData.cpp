/*
 * Creates the lava mode's data from JSON, checking the field names against the accepted list
 * before the inherited reader fills it.
 */
#include "game/Modes/Lava/LavaModeData.h"

#include "engine/resources/AssetLoadContext.h"

#include <nlohmann/json.hpp>

std::unique_ptr<Engine::Asset> LavaModeData::Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx)
{
    auto data = std::make_unique<LavaModeData>();
    ctx.RejectUnknownFields(body, {"type", "index", "template", "sprite", "botCount", "countdownSeconds"});
    data->Read(body, ctx);
    return data;
}
