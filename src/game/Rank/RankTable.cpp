/*
 * Turns the rank table's JSON into a RankTable, checking it on the way. Problems are reported to
 * the load context and reading goes on, so one load can report several of them. Only at the end
 * does Load decide: a single error means no table at all, never a partial one.
 */
#include "game/Rank/RankTable.h"

#include "engine/resources/AssetLoadContext.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"

#include <nlohmann/json.hpp>

namespace
{
constexpr Engine::AssetLoadContext::Range Thresholds{0.0, 1.0e6};
// Reaches below zero so that a match can also cost points.
constexpr Engine::AssetLoadContext::Range Award{-1000.0, 1000.0};
} // namespace

const RankTable* RankTable::Find()
{
    return Engine::Runtime::Current().GetResources().Load<RankTable>(Path);
}

std::unique_ptr<Engine::Asset> RankTable::Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx)
{
    ctx.RejectUnknownFields(body, {"type", "ranks", "winPoints", "losePoints"});
    const int winPoints = ctx.RequiredInt(body, "winPoints", Award);
    const int losePoints = ctx.RequiredInt(body, "losePoints", Award);
    std::vector<RankData> ranks;
    const nlohmann::json& entries = ctx.RequiredArray(body, "ranks");
    for (const nlohmann::json& entry : entries)
    {
        ctx.RejectUnknownFields(entry, {"title", "icon", "points"});
        std::string title = ctx.RequiredString(entry, "title");
        std::string icon = ctx.RequiredString(entry, "icon");
        const int points = ctx.RequiredInt(entry, "points", Thresholds);
        // Tests for the field first, so a missing title is not reported a second time as an empty
        // one.
        if (ctx.Has(entry, "title") && title.empty())
        {
            ctx.Error(entry, "title", "expected the rank's name, not an empty text");
        }
        // The next rank is the entry after the current one, so the table must climb.
        if (!ranks.empty() && points < ranks.back().Points())
        {
            // Only a drop is an error: 80 after 100 is reported, while 100 after 100 passes, and
            // Rank then prefers the later entry.
            ctx.Error(entry, "points",
                      std::to_string(points) + " is below the previous rank's " +
                          std::to_string(ranks.back().Points()) +
                          "; list the ranks in ascending order of points");
        }
        // Entries with errors are added too, so the next one is still compared with its direct
        // predecessor; the check after the loop discards them all.
        ranks.emplace_back(std::move(title), std::move(icon), points);
    }
    if (!ctx.Ok())
    {
        return nullptr;
    }
    return std::make_unique<RankTable>(std::move(ranks), winPoints, losePoints);
}
