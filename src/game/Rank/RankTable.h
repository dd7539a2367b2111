#pragma once
// The rank table the game ships (content "Rank/RankTable"): the ranks in ascending order of their
// thresholds, and the points the menu awards for a won and for a lost match.

#include "engine/resources/Asset.h"
#include "game/Rank/RankData.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace Engine
{
class AssetLoadContext;
}

class RankTable : public Engine::Asset
{
public:
    static constexpr const char* TypeName = "RankTable";
    static constexpr const char* Path = "Rank/RankTable";

    RankTable() = default;
    RankTable(std::vector<RankData> ranks, int32_t winPoints, int32_t losePoints)
        : m_Ranks(std::move(ranks)), m_WinPoints(winPoints), m_LosePoints(losePoints)
    {
    }

    const std::vector<RankData>& Ranks() const { return m_Ranks; }
    int32_t WinPoints() const { return m_WinPoints; }
    int32_t LosePoints() const { return m_LosePoints; }

    // The shipped table, or none when the content has no table.
    static const RankTable* Find();
    static std::unique_ptr<Engine::Asset> Load(const nlohmann::json& body, Engine::AssetLoadContext& ctx);

private:
    std::vector<RankData> m_Ranks;
    int32_t m_WinPoints = 0;
    int32_t m_LosePoints = 0;
};
