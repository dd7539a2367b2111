// Laying a block out again with new text of the same shape (a HUD clock ticking) reuses what the
// layout keeps: nothing is allocated and the result is what a fresh layout gives.

#include "AllocationCounter.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(TextLayoutReuseTest, ATickingClockAllocatesNothingAndMatchesAFreshLayout)
{
    FontLibrary library(FontLibrary::DefaultFamilies());
    TextStyle style;
    style.PixelSize = 40.0f;
    TextLayout clock(&library);
    // Every digit in the atlas, and the layout's buffers sized once.
    clock.Set("0123456789:", style);
    clock.Set("09:59", style);

    AllocationCounter::Scope scope;
    clock.Set("09:47", style);
    EXPECT_EQ(scope.Allocations(), 0u);

    TextLayout fresh(&library);
    fresh.Set("09:47", style);
    ASSERT_EQ(clock.Glyphs().size(), fresh.Glyphs().size());
    for (size_t i = 0; i < fresh.Glyphs().size(); ++i)
    {
        EXPECT_EQ(clock.Glyphs()[i].GlyphId, fresh.Glyphs()[i].GlyphId);
        EXPECT_EQ(clock.Glyphs()[i].Rect, fresh.Glyphs()[i].Rect);
    }
    EXPECT_EQ(clock.Size(), fresh.Size());
    EXPECT_EQ(clock.CaretStops(), fresh.CaretStops());
}
