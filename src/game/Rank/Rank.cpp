/*
 * Reads and writes the rank points in the key-value store and looks up ranks by them. Points are
 * not cached, so each query sees the stored value. SetPoints stores first and then calls the
 * listeners, so a listener that asks for Points gets the new value.
 */
#include "game/Rank/Rank.h"

#include "game/Rank/RankTable.h"

#include "engine/runtime/Runtime.h"
#include "engine/store/KeyValueStore.h"

namespace
{
constexpr const char* PointsKey = "Rank";
}

int32_t Rank::Points()
{
    return Engine::Runtime::Current().Store().GetInt(PointsKey, 0);
}

void Rank::SetPoints(int32_t value)
{
    if (value < 0)
    {
        value = Points();
    }
    Engine::Runtime::Current().Store().SetInt(PointsKey, value);
    OnValueChanged().Invoke(value);
}

Kitbase::ListenerList<int32_t>& Rank::OnValueChanged()
{
    static Kitbase::ListenerList<int32_t> listeners;
    return listeners;
}

const std::vector<RankData>& Rank::Ratings()
{
    // Static, so the returned reference stays valid when there is no table.
    static const std::vector<RankData> none;
    const RankTable* shipped = RankTable::Find();
    return shipped ? shipped->Ranks() : none;
}

const RankData* Rank::GetRatingByPoints(const std::vector<RankData>& table, int32_t points)
{
    const RankData* candidate = nullptr;
    for (const RankData& entry : table)
    {
        // Does not depend on the order of the table. With thresholds 0, 100 and 250, 120 points
        // give the entry at 100; points below every threshold give none.
        if (points >= entry.Points() && (!candidate || entry.Points() >= candidate->Points()))
        {
            candidate = &entry;
        }
    }
    return candidate;
}

const RankData* Rank::NextRank(const std::vector<RankData>& table, const RankData* current)
{
    long position = -1;
    for (size_t i = 0; i < table.size(); ++i)
    {
        if (&table[i] == current)
        {
            position = static_cast<long>(i);
            break;
        }
    }
    // A current that is none or not in this table leaves position at -1, so next is 0, the first
    // entry. After the last entry next equals the size and the result is none.
    size_t next = static_cast<size_t>(position + 1);
    return next < table.size() ? &table[next] : nullptr;
}
