// Layout groups and size fitting: a column and a row with padding, spacing, alignment and
// expansion, a grid filling rows, and a list that grows to fit its rows.

#include "engine/ui/UITestScene.h"

#include "engine/ui/UIContentSizeFitter.h"
#include "engine/ui/UIGridLayout.h"
#include "engine/ui/UIHorizontalLayout.h"
#include "engine/ui/UILayoutElement.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIVerticalLayout.h"

#include <gtest/gtest.h>

using namespace Engine;
using UITest::UITestScene;

namespace
{

// Each test builds a small widget tree under a fresh 1920 by 1080 scene, runs frames so that the
// layout components place the children, and compares world rectangles with numbers worked out by
// hand. The screen equals the reference resolution, so one layout unit is one pixel. Rectangles
// hold x, y, width and height with y pointing up, which makes a top edge y + w. Components are
// configured before the frame that lays them out, and the rectangles are read only after it.
TEST(UILayoutGroupTest, AColumnStacksItsRowsFromTheTopWithPaddingAndSpacing)
{
    UITestScene scene;
    RectTransform& list = scene.Widget("List");
    list.Place({0.0f, 0.0f}, {100.0f, 100.0f}, {400.0f, 600.0f});
    UIVerticalLayout& column = list.Owner().AddComponent<UIVerticalLayout>();
    // The order is left, right, top, bottom: the left edge lands at 100 + 10 = 110 and the width
    // is 400 - 10 - 20 = 370.
    column.SetPadding({10.0f, 20.0f, 30.0f, 0.0f});
    column.SetSpacing(5.0f);
    column.SetControlChildSizeAcross(true);
    RectTransform* rows[3];
    const float heights[3] = {50.0f, 80.0f, 20.0f};
    for (int i = 0; i < 3; ++i)
    {
        rows[i] = &scene.Widget("Row", &list);
        // The width of 123 differs from the expected 370 on purpose, since the column overrides
        // it. Heights are not controlled, so each row keeps its own.
        rows[i]->SetSizeDelta({123.0f, heights[i]});
    }
    RectTransform& hidden = scene.Widget("Hidden", &list);
    hidden.Owner().SetActive(false);
    scene.Frames();

    // The list's top is at y = 700; rows start 30 below it and the widths fill between the paddings.
    float top = 700.0f - 30.0f;
    // The expected tops are 670, then 670 - 55 = 615, then 615 - 85 = 530.
    for (int i = 0; i < 3; ++i)
    {
        glm::vec4 box = rows[i]->WorldRect();
        EXPECT_NEAR(box.x, 110.0f, 1e-3f) << i;
        EXPECT_NEAR(box.z, 370.0f, 1e-3f) << i;
        EXPECT_NEAR(box.y + box.w, top, 1e-3f) << i;
        EXPECT_NEAR(box.w, heights[i], 1e-3f) << i;
        top -= heights[i] + 5.0f;
    }
}

TEST(UILayoutGroupTest, ARowCentresItsItemsOrSharesTheRoomByWeight)
{
    // Widths and FirstLeft are the expected results; Expand and Weights are the inputs.
    struct Case
    {
        bool Expand;
        float Weights[2];
        float Widths[2];
        float FirstLeft;
    };
    const Case cases[] = {
        {false, {0.0f, 0.0f}, {100.0f, 60.0f}, 120.0f}, // centred: (400 - 160 - 0) / 2
        {true, {0.0f, 0.0f}, {220.0f, 180.0f}, 0.0f},   // 240 spare shared evenly
        {true, {1.0f, 3.0f}, {160.0f, 240.0f}, 0.0f},   // shared one to three
    };
    for (const Case& c : cases)
    {
        UITestScene scene;
        RectTransform& bar = scene.Widget("Bar");
        bar.Place({0.0f, 0.0f}, {0.0f, 0.0f}, {400.0f, 100.0f});
        UIHorizontalLayout& row = bar.Owner().AddComponent<UIHorizontalLayout>();
        row.SetChildAlignment(TextAnchor::MiddleCenter);
        // Widths now come from each item's layout element, so the 10 px size delta below must not
        // show in the result.
        row.SetControlChildSizeAlong(true);
        row.SetForceExpand(c.Expand);
        RectTransform* items[2];
        const float preferred[2] = {100.0f, 60.0f};
        for (int i = 0; i < 2; ++i)
        {
            items[i] = &scene.Widget("Item", &bar);
            items[i]->SetSizeDelta({10.0f, 40.0f});
            UILayoutElement& element = items[i]->Owner().AddComponent<UILayoutElement>();
            element.SetPreferredWidth(preferred[i]);
            // With expansion on, zero weights still get equal shares: 240 / 2 = 120 each, giving
            // 220 and 180. Weights of 1 and 3 split it into 60 and 180, giving 160 and 240.
            element.SetFlexibleWidth(c.Weights[i]);
        }
        scene.Frames();
        EXPECT_NEAR(items[0]->WorldRect().x, c.FirstLeft, 1e-3f);
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_NEAR(items[i]->WorldRect().z, c.Widths[i], 1e-3f) << i;
            // Across the row the items keep their height, centred.
            EXPECT_NEAR(items[i]->WorldRect().y, 30.0f, 1e-3f) << i;
        }
        // No spacing is set, so the second item starts exactly where the first ends.
        EXPECT_NEAR(items[1]->WorldRect().x, items[0]->WorldRect().x + c.Widths[0], 1e-3f);
    }
}

TEST(UILayoutGroupTest, AGridFillsRowsOfAsManyCellsAsFit)
{
    UITestScene scene;
    RectTransform& shop = scene.Widget("Shop");
    // Anchored to the screen's top-left corner, so the grid's top edge is at y = 1080.
    shop.Place({0.0f, 1.0f}, {0.0f, 0.0f}, {350.0f, 1000.0f});
    UIGridLayout& grid = shop.Owner().AddComponent<UIGridLayout>();
    grid.SetCellSize({100.0f, 50.0f});
    grid.SetSpacing({10.0f, 20.0f});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i)
    {
        cells.push_back(&scene.Widget("Cell", &shop));
    }
    scene.Frames();
    // Three cells with two gaps need 320 of the 350 px; a fourth would need 430.
    EXPECT_EQ(grid.ColumnCount(shop), 3);
    const float top = 1080.0f;
    for (int i = 0; i < 7; ++i)
    {
        // Cells fill left to right, then down. Cell 4 is in column 1 of row 1, so its left is 110
        // and its top 1080 - 70 = 1010.
        glm::vec4 box = cells[static_cast<size_t>(i)]->WorldRect();
        EXPECT_NEAR(box.x, static_cast<float>(i % 3) * 110.0f, 1e-3f) << i;
        EXPECT_NEAR(box.y + box.w, top - static_cast<float>(i / 3) * 70.0f, 1e-3f) << i;
        EXPECT_EQ(glm::vec2(box.z, box.w), glm::vec2(100.0f, 50.0f)) << i;
    }
}

TEST(UILayoutGroupTest, AFittedListGrowsWithItsRowsAndALabelWithItsText)
{
    UITestScene scene;
    RectTransform& list = scene.Widget("List");
    list.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    list.SetPivot({0.0f, 1.0f});
    // The height starts at zero, so whatever height is measured later comes from the fitter.
    list.SetSizeDelta({300.0f, 0.0f});
    UIVerticalLayout& column = list.Owner().AddComponent<UIVerticalLayout>();
    column.SetSpacing(10.0f);
    column.SetPadding({0.0f, 0.0f, 5.0f, 5.0f});
    list.Owner().AddComponent<UIContentSizeFitter>().SetVerticalFit(UIContentSizeFitter::FitMode::PreferredSize);
    // Rows accumulate in the same list, so each pass also checks that an existing fit is updated.
    // The expected heights are 50, 100 and 150.
    for (int rows = 1; rows <= 3; ++rows)
    {
        scene.Widget("Row", &list).SetSizeDelta({300.0f, 40.0f});
        scene.Frames();
        float expected = 10.0f + 40.0f * rows + 10.0f * (rows - 1);
        EXPECT_NEAR(list.WorldRect().w, expected, 1e-3f) << rows;
        // Pinned at its top: it grows downwards.
        EXPECT_NEAR(list.WorldRect().y + list.WorldRect().w, 1080.0f, 1e-3f) << rows;
    }

    RectTransform& label = scene.Widget("Label");
    UIText& text = label.Owner().AddComponent<UIText>();
    text.SetText("Coins");
    text.SetFontSize(40.0f);
    UIContentSizeFitter& fitter = label.Owner().AddComponent<UIContentSizeFitter>();
    fitter.SetHorizontalFit(UIContentSizeFitter::FitMode::PreferredSize);
    scene.Frames();
    float shortWidth = label.WorldRect().z;
    // Only the text changes here; the fitter has to pick up the new width on the next frame.
    text.SetText("Coins: 12345");
    scene.Frames();
    EXPECT_GT(shortWidth, 0.0f);
    // The factor is loose so the check does not hang on exact glyph widths; the next line makes
    // the exact comparison.
    EXPECT_GT(label.WorldRect().z, shortWidth * 1.5f);
    EXPECT_NEAR(label.WorldRect().z, text.PreferredSize(0.0f).x, 1e-3f);
}

} // namespace
