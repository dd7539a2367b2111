// Rank points in the save and the rank table lookups: the highest reached threshold, ties to the
// later entry, and the entry after the current one.

#include "support/GameFixture.h"

#include "engine/store/KeyValueStore.h"
#include "game/Rank/Rank.h"

namespace
{

class RankTest : public Tests::GameFixture
{
};

TEST_F(RankTest, LookupsFindTheHighestReachedEntryAndTheOneAfterIt)
{
    const std::vector<RankData> abc{{"A", "", 0}, {"B", "", 10}, {"C", "", 25}};
    const std::vector<RankData> ties{{"First", "", 10}, {"Second", "", 10}};
    const std::vector<RankData> high{{"A", "", 5}, {"B", "", 10}};
    // A threshold counts as reached at exactly its value: 25 points give C, while 9 still give A.
    // With equal thresholds the later entry wins, so Second has nothing after it. Below the first
    // threshold, as with 3 points against 5, there is no current entry and the next one is the
    // first in the table.
    struct Case
    {
        const std::vector<RankData>* Table;
        int Points;
        const char* Current; // nullptr: none
        const char* Next;
    } cases[] = {
        {&abc, 12, "B", "C"},   {&abc, 25, "C", nullptr}, {&abc, 0, "A", "B"},  {&abc, 9, "A", "B"},
        {&ties, 10, "Second", nullptr}, {&high, 3, nullptr, "A"}, {&high, 7, "A", "B"},
    };
    // Turns a missing entry into the text none, so null results can be compared and printed like
    // the others.
    auto title = [](const RankData* rank) { return rank ? rank->Title() : std::string("none"); };
    for (const Case& c : cases)
    {
        const RankData* current = Rank::GetRatingByPoints(*c.Table, c.Points);
        EXPECT_EQ(title(current), c.Current ? c.Current : "none") << c.Points << " points";
        EXPECT_EQ(title(Rank::NextRank(*c.Table, current)), c.Next ? c.Next : "none") << c.Points << " points";
    }
}

TEST_F(RankTest, TheShippedTableClimbsFromItsFirstRank)
{
    const std::vector<RankData>& table = Rank::Ratings();
    ASSERT_FALSE(table.empty());
    Rank::SetPoints(0);
    // Addresses are compared, so CurrentRank has to return the entry inside the table and not a
    // copy.
    EXPECT_EQ(Rank::CurrentRank(), &table.front());
    // The value only has to lie at or above the last threshold of the shipped table.
    Rank::SetPoints(1000000);
    EXPECT_EQ(Rank::CurrentRank(), &table.back());
    EXPECT_EQ(Rank::NextRank(), nullptr);
}

class PointsListener
{
public:
    std::vector<int32_t> Heard;
    void OnValueChanged(int32_t points) { Heard.push_back(points); }
};

TEST_F(RankTest, PointsAreStoredUnderRankAndANegativeValueKeepsTheOldOne)
{
    EXPECT_EQ(Rank::Points(), 0);
    PointsListener listener;
    auto action = Kitbase::Action<int32_t>::Bind(&listener, &PointsListener::OnValueChanged);
    Rank::OnValueChanged().AddListener(action);
    Rank::SetPoints(1);
    Rank::SetPoints(-5);
    // The listener is a local object, so it has to be removed before the test returns.
    Rank::OnValueChanged().RemoveListener(action);
    // The fallback of -1 tells a missing key apart from stored points.
    EXPECT_EQ(Runtime().Store().GetInt("Rank", -1), 1);
    // The refused -5 still notifies, and listeners hear the kept value 1 a second time.
    EXPECT_EQ(listener.Heard, (std::vector<int32_t>{1, 1}));
}

} // namespace
