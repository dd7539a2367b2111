/*
 * Turns the gift list's JSON into gift objects and hands out clones of them. Load checks each
 * entry through the load context and yields a list only if the context is free of errors; Find
 * fetches that list from the resources, and Copy clones it so that collecting a copy leaves the
 * loaded gifts untouched.
 */
#include "framework/Gifts/GiftList.h"

#include "engine/core/Log.h"
#include "engine/resources/AssetLoadContext.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "framework/Gifts/CoinsGift.h"

#include <nlohmann/json.hpp>

namespace Framework::Gifts
{
namespace
{
// At least a second, since a countdown ends on a step; at most an hour, as it reads minutes and seconds.
constexpr Engine::AssetLoadContext::Range Seconds{1.0, 3599.0};
// Limits for an amount given in the content, from 1 to 1,000,000 coins.
constexpr Engine::AssetLoadContext::Range Amounts{1.0, 1.0e6};
} // namespace

std::vector<std::unique_ptr<GiftData>> GiftList::Copy() const
{
    std::vector<std::unique_ptr<GiftData>> copies;
    copies.reserve(m_Gifts.size());
    for (const std::unique_ptr<GiftData>& gift : m_Gifts)
    {
        // Clone is virtual, so a CoinsGift in the list keeps its type and amount in the copy.
        copies.push_back(gift->Clone());
    }
    return copies;
}

const GiftList* GiftList::Find()
{
    return Engine::Runtime::Current().GetResources().Load<GiftList>(Path);
}

std::unique_ptr<Engine::Asset> GiftList::Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx)
{
    ctx.RejectUnknownFields(body, {"type", "gifts"});
    std::vector<std::unique_ptr<GiftData>> gifts;
    for (const nlohmann::json& entry : ctx.RequiredArray(body, "gifts"))
    {
        const std::string kind = ctx.RequiredString(entry, "kind");
        std::string title = ctx.RequiredString(entry, "title");
        std::string sprite = ctx.RequiredString(entry, "sprite");
        const int time = ctx.RequiredInt(entry, "time", Seconds);
        if (kind == "CoinsGift")
        {
            // Checked per kind, because the fields allowed depend on it: "amount" belongs to
            // coins.
            ctx.RejectUnknownFields(entry, {"kind", "title", "sprite", "time", "amount"});
            // An entry without "amount" gets 10 coins.
            const int amount = ctx.Int(entry, "amount", CoinsGift::DefaultAmount, Amounts);
            gifts.push_back(std::make_unique<CoinsGift>(std::move(title), std::move(sprite), time, amount));
        }
        else if (ctx.Has(entry, "kind"))
        {
            ctx.Error(entry, "kind",
                      "\"" + Engine::Log::Excerpt(kind) + "\" is no gift kind; expected \"CoinsGift\"");
        }
    }
    // One bad entry discards the whole list, but only after the loop has gone through the rest of
    // the entries.
    return ctx.Ok() ? std::make_unique<GiftList>(std::move(gifts)) : nullptr;
}

} // namespace Framework::Gifts
