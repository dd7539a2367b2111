// Immediate-mode text keeps its layout across frames: the same text finds the same layout, a
// different style makes another, and a full cache gives up the least recently drawn text.

#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayoutCache.h"

#include <gtest/gtest.h>
#include <string>

using namespace Engine;

namespace
{

TEST(TextLayoutCacheTest, KeepsRecentTextsAndGivesUpTheLeastRecentlyUsed)
{
    FontLibrary library({"Noto Sans"});
    TextLayoutCache cache(&library);
    const TextStyle style{20.0f, glm::vec4(1.0f), false};

    const TextLayout* coins = &cache.Get("coins 100", style);
    EXPECT_EQ(&cache.Get("coins 100", style), coins);
    EXPECT_EQ(coins->Text(), "coins 100");
    const TextLayout& bigger = cache.Get("coins 100", TextStyle{40.0f, glm::vec4(1.0f), false});
    EXPECT_NE(&bigger, coins);
    EXPECT_GT(bigger.Size().x, coins->Size().x);

    // Fill every other slot, drawing "coins 100" in between: when one more text comes, the big
    // "coins 100", drawn once long ago, is the one given up.
    const TextLayout* big = &bigger;
    for (size_t i = 0; i + 2 < TextLayoutCache::Slots; ++i)
    {
        cache.Get("filler " + std::to_string(i), style);
        cache.Get("coins 100", style);
    }
    const TextLayout& oneMore = cache.Get("one more", style);
    EXPECT_EQ(&oneMore, big);
    EXPECT_EQ(oneMore.Text(), "one more");
    EXPECT_EQ(&cache.Get("coins 100", style), coins);
    EXPECT_EQ(coins->Text(), "coins 100");
    EXPECT_EQ(cache.Get("filler 0", style).Text(), "filler 0");
}

} // namespace
