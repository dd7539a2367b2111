#pragma once
// The menu's gift list as content ("Gifts/GiftList"): each gift's kind, title, picture, time and,
// for coins, amount. The gift popup takes fresh copies of them at start-up.

#include "engine/resources/Asset.h"
#include "framework/Gifts/GiftData.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace Engine
{
class AssetLoadContext;
}

namespace Framework::Gifts
{

class GiftList : public Engine::Asset
{
public:
    static constexpr const char* TypeName = "GiftList";
    static constexpr const char* Path = "Gifts/GiftList";

    GiftList() = default;
    explicit GiftList(std::vector<std::unique_ptr<GiftData>> gifts) : m_Gifts(std::move(gifts)) {}

    const std::vector<std::unique_ptr<GiftData>>& Gifts() const { return m_Gifts; }
    // Fresh copies of every gift, in list order.
    std::vector<std::unique_ptr<GiftData>> Copy() const;

    // The shipped list, or none when the content has none.
    static const GiftList* Find();
    static std::unique_ptr<Engine::Asset> Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx);

private:
    std::vector<std::unique_ptr<GiftData>> m_Gifts;
};

} // namespace Framework::Gifts
