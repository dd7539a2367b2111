/*
 * Reads the map order from JSON as a list of paths, without loading the maps themselves.
 */
#include "framework/Maps/MapSequence.h"

#include "engine/resources/AssetLoadContext.h"

#include <nlohmann/json.hpp>

namespace Framework::Maps
{

std::unique_ptr<Engine::Asset> MapSequence::Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx)
{
    ctx.RejectUnknownFields(body, {"type", "maps"});
    auto sequence = std::make_unique<MapSequence>();
    for (const nlohmann::json& map : ctx.RequiredArray(body, "maps"))
    {
        // File order is play order, and a path listed twice is kept twice.
        sequence->m_Maps.push_back(ctx.StringValue(map));
    }
    if (sequence->m_Maps.empty())
    {
        ctx.Error(body, "maps", "needs at least one map");
    }
    // Returned even after an error, which is reported through ctx and not by a null result.
    return sequence;
}

} // namespace Framework::Maps
