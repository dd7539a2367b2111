#pragma once
// The player's rank points, kept in the save, and the rank they give in the rank table: the highest
// entry whose threshold the points have reached, and the entry after it.

#include "game/Rank/RankData.h"
#include "kitbase/Events/ListenerList.h"

#include <cstdint>
#include <vector>

class Rank
{
public:
    static int32_t Points();
    // Stores value and tells the listeners; a negative value keeps the points (listeners still hear it).
    static void SetPoints(int32_t value);
    static Kitbase::ListenerList<int32_t>& OnValueChanged();

    // The table the content ships ("Rank/RankTable"), in ascending order of thresholds; empty without it.
    static const std::vector<RankData>& Ratings();
    static const RankData* GetRatingByPoints(int32_t points) { return GetRatingByPoints(Ratings(), points); }
    static const RankData* CurrentRank() { return GetRatingByPoints(Points()); }
    static const RankData* NextRank() { return NextRank(Ratings(), CurrentRank()); }

    // The lookups on any table: among equal thresholds the later entry wins.
    static const RankData* GetRatingByPoints(const std::vector<RankData>& table, int32_t points);
    // The entry after current in table (found by identity); the first entry when current is none.
    static const RankData* NextRank(const std::vector<RankData>& table, const RankData* current);
};
