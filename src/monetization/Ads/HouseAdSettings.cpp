/*
 * Turns the settings file into a HouseAdConfig, checking each field through the load context and
 * giving an asset only if no error was noted.
 */
#include "monetization/Ads/HouseAdSettings.h"

#include "engine/resources/AssetLoadContext.h"

#include <nlohmann/json.hpp>

namespace Monetization
{

std::unique_ptr<Engine::Asset> HouseAdSettings::Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx)
{
    ctx.RejectUnknownFields(body, {"type", "cards", "loadSeconds", "failLoads", "closeAfterSeconds",
                                   "revenuePerImpression"});
    // Starts from the built-in defaults, which stand in for the optional fields the file leaves
    // out.
    HouseAdConfig config;
    config.LoadSeconds = ctx.Float(body, "loadSeconds", config.LoadSeconds, {0.0, 60.0});
    config.FailLoads = ctx.Int(body, "failLoads", config.FailLoads, {HouseAdConfig::EveryLoadFails, 1000.0});
    config.CloseAfterSeconds = ctx.Float(body, "closeAfterSeconds", config.CloseAfterSeconds, {0.0, 30.0});
    config.RevenuePerImpression = ctx.Float(body, "revenuePerImpression", 0.0f, {0.0, 100.0});
    const nlohmann::json& cards = ctx.RequiredArray(body, "cards");
    // The defaults bring two cards of their own, and without this the file's cards would be added
    // after them.
    config.Cards.clear();
    for (const nlohmann::json& card : cards)
    {
        ctx.RejectUnknownFields(card, {"art", "title", "text"});
        config.Cards.push_back({ctx.RequiredString(card, "art"), ctx.RequiredString(card, "title"),
                                ctx.String(card, "text", "")});
    }
    // Only a list that is present but empty is reported here. HouseAdPlatform would replace it
    // with the built-in cards, hiding the mistake.
    if (ctx.Has(body, "cards") && cards.empty())
    {
        ctx.Error(body, "cards", "expected at least one card");
    }
    return ctx.Ok() ? std::make_unique<HouseAdSettings>(std::move(config)) : nullptr;
}

} // namespace Monetization
