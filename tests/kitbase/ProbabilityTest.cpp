// Weighted and cumulative random choices, inclusive ranges and the shuffle, with a fixed seed and
// statistical tolerances.

#include "KitbaseFixture.h"
#include "kitbase/Utils/CollectionUtils.h"
#include "kitbase/Utils/FloatMinMax.h"
#include "kitbase/Utils/IProbabilityItem.h"
#include "kitbase/Utils/IWeightItem.h"
#include "kitbase/Utils/IntMinMax.h"
#include "kitbase/Utils/Probability.h"

#include <algorithm>
#include <limits>
#include <map>
#include <numeric>
#include <vector>

using Kitbase::Probability;

namespace
{

// Draws many times from a seeded generator and compares how often each result came up with the
// share it should have. Two small item types feed the choosers, one with a weight relative to the
// sum of its list and one with a share of 1. A choice from a list of values comes back as a
// pointer into that list, so subtracting the start gives the index that is counted. The seed is
// set before each test, so adding or removing a draw changes the results of the draws after it.
class Weighted : public Kitbase::IWeightItem
{
public:
    explicit Weighted(float weight) : m_Weight(weight) {}
    float Weight() const override { return m_Weight; }

private:
    float m_Weight;
};

class Chance : public Kitbase::IProbabilityItem
{
public:
    explicit Chance(float probability) : m_Probability(probability) {}
    float Probability() const override { return m_Probability; }

private:
    float m_Probability;
};

class ProbabilityTest : public KitbaseTesting::KitbaseFixture
{
protected:
    void SetUp() override { runtime.GetRandom().SetSeed(20240611); }

    // How often each position is chosen in draws picks.
    template <class Pick> std::vector<double> Frequencies(size_t count, int draws, Pick pick)
    {
        // A position that is never picked keeps its 0.0. The index is not range-checked, so pick
        // has to return a value from 0 to count - 1.
        std::vector<double> hits(count, 0.0);
        for (int i = 0; i < draws; ++i)
        {
            hits[static_cast<size_t>(pick())] += 1.0;
        }
        for (double& h : hits)
        {
            h /= draws;
        }
        return hits;
    }
};

TEST_F(ProbabilityTest, GetWeightedChoosesInProportionToWeight)
{
    struct Case
    {
        std::vector<float> Weights;
        std::vector<double> Expected;
    };
    // The share is weight divided by sum: 1 / (1 + 3) = 0.25 and 5 / 10 = 0.5. A weight of 0
    // beside others is not chosen, but when all weights are 0 the choice is even.
    const Case cases[] = {
        {{1.0f, 3.0f}, {0.25, 0.75}},
        {{0.0f, 0.0f, 0.0f}, {1.0 / 3, 1.0 / 3, 1.0 / 3}},
        {{5.0f, 0.0f, 2.5f, 2.5f}, {0.5, 0.0, 0.25, 0.25}},
    };
    constexpr int Draws = 40000;
    for (const Case& test : cases)
    {
        std::vector<Weighted> items;
        for (float w : test.Weights)
        {
            items.emplace_back(w);
        }
        // The list is complete before the first draw, so its storage no longer moves and the
        // pointer subtraction is valid.
        const auto found = Frequencies(items.size(), Draws, [&] { return Probability::GetWeighted(items) - items.data(); });
        for (size_t i = 0; i < items.size(); ++i)
        {
            // With 40000 draws the standard deviation is at most 0.0025, so 0.015 leaves six of
            // them as room for chance.
            EXPECT_NEAR(found[i], test.Expected[i], 0.015) << "item " << i << " of " << items.size();
        }
    }
}

TEST_F(ProbabilityTest, EmptyListsGiveNone)
{
    std::vector<Weighted> values;
    std::vector<Weighted*> pointers;
    std::vector<Chance*> chances;
    // An empty list has nothing to point to, so callers have to check for null.
    EXPECT_EQ(Probability::GetWeighted(values), nullptr);
    EXPECT_EQ(Probability::GetWeighted(pointers), nullptr);
    EXPECT_EQ(Probability::Get(chances), nullptr);
}

TEST_F(ProbabilityTest, GetWeightedOverPointersReturnsThePointer)
{
    Weighted never(0.0f);
    Weighted always(2.0f);
    std::vector<Weighted*> items{&never, &always};
    for (int i = 0; i < 100; ++i)
    {
        // A weight of 0 leaves no part of the range to land in, so all 100 draws must give the
        // other item. The result is the stored pointer, not a pointer to its slot.
        ASSERT_EQ(Probability::GetWeighted(items), &always);
    }
}

TEST_F(ProbabilityTest, GetFollowsCumulativeProbability)
{
    std::vector<Chance> items{Chance(0.2f), Chance(0.5f), Chance(0.3f)};
    // The running sums are 0.2, 0.7 and 1.0, so a draw of 0.6, for example, passes the first item
    // and stops at the second.
    const auto found = Frequencies(items.size(), 40000, [&] { return Probability::Get(items) - items.data(); });
    EXPECT_NEAR(found[0], 0.2, 0.015);
    EXPECT_NEAR(found[1], 0.5, 0.015);
    EXPECT_NEAR(found[2], 0.3, 0.015);
}

TEST_F(ProbabilityTest, RangesIncludeBothEnds)
{
    std::map<int, int> seen;
    Kitbase::IntMinMax ints(2, 4);
    Kitbase::FloatMinMax floats(2.0f, 4.0f);
    for (int i = 0; i < 3000; ++i)
    {
        ++seen[ints.GetRandom()];
        const float f = floats.GetRandom();
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 4.0f);
    }
    // Exactly 2, 3 and 4 must appear. A range that left out its upper end would give two keys.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.begin()->first, 2);
    EXPECT_EQ(seen.rbegin()->first, 4);
    for (const auto& [value, hits] : seen)
    {
        EXPECT_NEAR(hits / 3000.0, 1.0 / 3, 0.04) << value;
    }
}

TEST_F(ProbabilityTest, IntRangesReachBothEndsAtTheEdgesOfTheIntRange)
{
    constexpr int32_t Top = std::numeric_limits<int32_t>::max();
    constexpr int32_t Bottom = std::numeric_limits<int32_t>::min();
    struct Case
    {
        int32_t Min;
        int32_t Max;
        std::vector<int32_t> MustSee; // every value the range holds, when it is small
    } cases[] = {
        {Top - 1, Top, {Top - 1, Top}},
        {Top, Top, {Top}},
        {Bottom, Bottom + 1, {Bottom, Bottom + 1}},
        {-1, 1, {-1, 0, 1}},
        {Bottom, Top, {}},
        {Top, Bottom, {Top}}, // reversed: the min, as before
    };
    for (const Case& c : cases)
    {
        Kitbase::IntMinMax range(c.Min, c.Max);
        std::map<int32_t, int> seen;
        for (int i = 0; i < 400; ++i)
        {
            const int32_t value = range.GetRandom();
            // A reversed pair has no values between its ends, so it is checked by MustSee alone.
            if (c.Min <= c.Max)
            {
                ASSERT_GE(value, c.Min) << c.Min << ".." << c.Max;
                ASSERT_LE(value, c.Max) << c.Min << ".." << c.Max;
            }
            ++seen[value];
        }
        for (int32_t value : c.MustSee)
        {
            // Indexing the map adds a 0 for a value that was not drawn, and the check then fails
            // as it should.
            EXPECT_GT(seen[value], 0) << value << " in " << c.Min << ".." << c.Max;
        }
        if (c.MustSee.empty())
        {
            // Among 2^32 values, 400 draws hardly ever repeat, so far fewer distinct results would
            // mean that part of the range is not reached.
            EXPECT_GT(seen.size(), 300u) << "the whole range is drawn from";
        }
    }
}

TEST_F(ProbabilityTest, ShuffleKeepsTheItemsAndMovesEachEverywhereEvenly)
{
    constexpr int Size = 4;
    constexpr int Runs = 20000;
    // The row is the item and the column is the position where it ended up.
    int counts[Size][Size] = {};
    for (int run = 0; run < Runs; ++run)
    {
        std::vector<int> items(Size);
        std::iota(items.begin(), items.end(), 0);
        Kitbase::CollectionUtils::Shuffle(items);
        std::vector<int> sorted = items;
        std::sort(sorted.begin(), sorted.end());
        // Once sorted, the result must be 0 to 3 again, so no item was lost or doubled.
        ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
        for (int position = 0; position < Size; ++position)
        {
            ++counts[items[position]][position];
        }
    }
    for (const auto& row : counts)
    {
        for (int hits : row)
        {
            // Each item should be in each of the 4 places in about 5000 of the 20000 runs; 0.02
            // allows 400 either way.
            EXPECT_NEAR(hits / static_cast<double>(Runs), 0.25, 0.02);
        }
    }
}

} // namespace
