// Laid-out text on the screen overlay: glyphs hang below the given top-left corner, take the tint,
// and a clip rectangle cuts them, picture and all, or drops them.

#include "engine/render/ScreenDraw.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace Engine;

namespace
{

struct Bounds
{
    glm::vec2 Min{1e9f};
    glm::vec2 Max{-1e9f};
    glm::vec2 UvMin{1e9f};
    glm::vec2 UvMax{-1e9f};
};

Bounds BoundsOf(const std::vector<QuadVertex>& vertices)
{
    Bounds bounds;
    for (const QuadVertex& vertex : vertices)
    {
        bounds.Min = glm::min(bounds.Min, glm::vec2(vertex.Position));
        bounds.Max = glm::max(bounds.Max, glm::vec2(vertex.Position));
        bounds.UvMin = glm::min(bounds.UvMin, vertex.Uv);
        bounds.UvMax = glm::max(bounds.UvMax, vertex.Uv);
    }
    return bounds;
}

TEST(ScreenTextTest, GlyphsHangBelowTheOriginAndClipCutsThem)
{
    FontLibrary library({"Noto Sans"});
    TextLayout layout(&library);
    layout.Set("H", TextStyle{40.0f, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f), false});
    ASSERT_EQ(layout.Glyphs().size(), 1u);
    const LaidOutGlyph& glyph = layout.Glyphs()[0];

    std::vector<QuadVertex> vertices;
    std::vector<QuadBatch> batches;
    ScreenDraw screen(vertices, batches);
    const glm::vec2 origin(100.0f, 500.0f);
    screen.DrawTextLayout(layout, origin, glm::vec4(1.0f, 1.0f, 1.0f, 0.5f));
    ASSERT_EQ(vertices.size(), 6u);
    Bounds whole = BoundsOf(vertices);
    EXPECT_FLOAT_EQ(whole.Min.x, origin.x + glyph.Rect.x);
    EXPECT_FLOAT_EQ(whole.Max.y, origin.y - glyph.Rect.y) << "the glyph's top, below the origin";
    EXPECT_FLOAT_EQ(whole.Min.y, origin.y - glyph.Rect.y - glyph.Rect.w);
    EXPECT_EQ(vertices[0].Colour, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f)) << "style colour times tint";
    EXPECT_EQ(batches.at(0).Picture, glyph.Atlas);

    // A clip through the glyph's middle keeps its left half, with the left half of its picture.
    const float middle = (whole.Min.x + whole.Max.x) * 0.5f;
    screen.Clear();
    screen.DrawTextLayout(layout, origin, glm::vec4(1.0f), glm::vec4(0.0f, 0.0f, middle, 1000.0f));
    ASSERT_EQ(vertices.size(), 6u);
    Bounds half = BoundsOf(vertices);
    EXPECT_FLOAT_EQ(half.Max.x, middle);
    EXPECT_FLOAT_EQ(half.Min.y, whole.Min.y);
    EXPECT_NEAR(half.UvMax.x, (whole.UvMin.x + whole.UvMax.x) * 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(half.UvMin.y, whole.UvMin.y);

    // Wholly outside: nothing is drawn.
    screen.Clear();
    screen.DrawTextLayout(layout, origin, glm::vec4(1.0f), glm::vec4(0.0f, 0.0f, 50.0f, 50.0f));
    EXPECT_TRUE(vertices.empty());
}

} // namespace
