// Scroll views: the wheel stops at the ends of a clamped list, content outside the viewport is
// clipped (neither drawn nor hit), a fling coasts and slows to rest, an elastic list springs back,
// and a drag over a row's button scrolls without clicking it.

#include "engine/ui/UITestScene.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UIContentSizeFitter.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIVerticalLayout.h"

#include <gtest/gtest.h>

using namespace Engine;
using UITest::UITestScene;

namespace
{

// Shared fixture for the list tests: a 400 by 300 view at (100, 100) over a 1000 px column of ten
// clickable rows, which leaves 700 px to scroll. Tests feed wheel or drag input through the
// scene's script, run frames, and then read the content's rectangle, the scroll view's velocity or
// the click count. At rest at the top the content's top edge is at y = 400, and it rises as the
// list scrolls towards its end. The sideways test at the end builds its own scene instead.
struct ListScene
{
    UITestScene Scene;
    RectTransform* View = nullptr;
    RectTransform* Content = nullptr;
    UIScrollView* Scroll = nullptr;
    std::vector<RectTransform*> Rows;
    // Counts clicks on all rows together. The row listeners capture this, so the fixture must stay
    // where it was constructed.
    int Clicks = 0;

    explicit ListScene(UIScrollView::MovementType movement)
    {
        View = &Scene.Widget("View");
        View->Place({0.0f, 0.0f}, {100.0f, 100.0f}, {400.0f, 300.0f});
        View->Owner().AddComponent<UIImage>();
        Content = &Scene.Widget("Content", View);
        // Anchored along the view's top edge and stretched across it; with the pivot also at the
        // top, a change of height extends the content downwards.
        Content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        Content->SetPivot({0.5f, 1.0f});
        Content->SetSizeDelta({0.0f, 1000.0f});
        Content->Owner().AddComponent<UIVerticalLayout>().SetControlChildSizeAcross(true);
        for (int i = 0; i < 10; ++i)
        {
            RectTransform& row = Scene.Widget("Row", Content);
            row.SetSizeDelta({0.0f, 100.0f});
            row.Owner().AddComponent<UIImage>();
            row.Owner().AddComponent<UIButton>().OnClick().AddListener([this] { ++Clicks; });
            Rows.push_back(&row);
        }
        Scroll = &View->Owner().AddComponent<UIScrollView>();
        Scroll->SetContent(Content);
        Scroll->SetMovementType(movement);
        // Lays everything out once, so tests can read positions straight after construction.
        Scene.Frames();
    }

    // Goes from 400 with the list at its top to 1100 at its end.
    float ContentTop() const { return Content->WorldRect().y + Content->WorldRect().w; }

    // Presses at from, moves by step once per frame, and releases where the last move ended, so
    // the release adds no movement of its own.
    void Drag(const glm::vec2& from, const glm::vec2& step, int steps)
    {
        Scene.Script().SetPointer(true, from);
        Scene.Frames();
        for (int i = 1; i <= steps; ++i)
        {
            Scene.Script().SetPointer(true, from + step * static_cast<float>(i));
            Scene.Frames();
        }
        Scene.Script().SetPointer(false, from + step * static_cast<float>(steps));
        Scene.Frames();
    }
};

TEST(UIScrollViewTest, TheWheelStopsAtBothEndsOfAClampedList)
{
    ListScene list(UIScrollView::MovementType::Clamped);
    EXPECT_NEAR(list.ContentTop(), 400.0f, 1e-3f);
    EXPECT_NEAR(list.Scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);

    // The pointer rests over the view, unpressed, so that the wheel input is directed at this
    // list.
    list.Scene.Script().SetPointer(false, {300.0f, 250.0f});
    list.Scene.Script().Scroll({0.0f, 3.0f}); // away from the user: towards the top, already there
    list.Scene.Frames();
    EXPECT_NEAR(list.ContentTop(), 400.0f, 1e-3f);

    for (int i = 0; i < 40; ++i)
    {
        list.Scene.Script().Scroll({0.0f, -1.0f});
        list.Scene.Frames();
        // Checked after every notch, so an overshoot that is corrected a frame later would still
        // fail.
        EXPECT_LE(list.Content->WorldRect().y, 100.0f + 1e-3f);
    }
    EXPECT_NEAR(list.Content->WorldRect().y, 100.0f, 1e-3f);
    EXPECT_NEAR(list.Scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);

    list.Scroll->SetVerticalNormalizedPosition(0.5f);
    list.Scene.Frames();
    // Half of the 700 px range is 350.
    EXPECT_NEAR(list.ContentTop(), 400.0f + 350.0f, 1e-3f);
}

TEST(UIScrollViewTest, ContentOutsideTheViewportIsClippedAndCannotBeHit)
{
    ListScene list(UIScrollView::MovementType::Clamped);
    // Row 5 lies below the viewport.
    glm::vec2 hidden = UITestScene::Centre(*list.Rows[5]);
    EXPECT_LT(hidden.y, 100.0f);
    for (const UISystem::Entry& entry : UISystem::Get().Entries())
    {
        if (entry.Object->Name() == "Row")
        {
            EXPECT_EQ(entry.Clip, glm::vec4(100.0f, 100.0f, 400.0f, 300.0f));
        }
    }
    EXPECT_EQ(UIEventSystem::Get().HitTest(hidden), nullptr);
    // Row 0 fills y 300 to 400, so this point is its centre.
    EXPECT_EQ(UIEventSystem::Get().HitTest({300.0f, 350.0f}), &list.Rows[0]->Owner());
    list.Scene.Click(hidden);
    EXPECT_EQ(list.Clicks, 0);
    list.Scene.Click({300.0f, 350.0f});
    EXPECT_EQ(list.Clicks, 1);

    // Frames alone do not fill the test's buffers; the batches exist only after this call.
    list.Scene.Draw();
    bool clipped = false;
    for (const QuadBatch& batch : list.Scene.Batches())
    {
        clipped = clipped || batch.Clip == glm::ivec4(100, 100, 400, 300);
    }
    EXPECT_TRUE(clipped);
    // The view's own image is drawn before its children, so it is in the first batch.
    EXPECT_EQ(list.Scene.Batches().front().Clip, glm::ivec4(0)); // the view itself is not clipped
}

TEST(UIScrollViewTest, ARowAddedAndLaidOutAtOnceCanBeScrolledToInTheSameFrame)
{
    ListScene list(UIScrollView::MovementType::Clamped);
    // No fit mode is set here, so the growth to 1100 px below relies on the fitter's default for
    // height.
    list.Content->Owner().AddComponent<UIContentSizeFitter>();
    RectTransform& row = list.Scene.Widget("New", list.Content);
    row.SetSizeDelta({0.0f, 100.0f});
    // A chat window adds its row, rebuilds the layout and shows the bottom, all in one call.
    UISystem::Get().Layout();
    // The position is worked out from the content's current height, so the layout call has to come
    // first for the new row to count.
    list.Scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(list.Content->WorldRect().w, 1100.0f, 1e-3f);
    EXPECT_NEAR(list.Content->WorldRect().y, 100.0f, 1e-3f); // the content's bottom on the view's
    // A normal frame must leave the list where it was put, with the new last row resting on the
    // view's bottom edge.
    list.Scene.Frames();
    EXPECT_NEAR(row.WorldRect().y, 100.0f, 1e-3f);
}

TEST(UIScrollViewTest, AFlingCoastsAndSlowsToRestWithoutClicking)
{
    ListScene list(UIScrollView::MovementType::Clamped);
    // Five steps of 30 px upwards carry the list towards its end and leave it with a positive
    // velocity at release.
    list.Drag({300.0f, 200.0f}, {0.0f, 30.0f}, 5);
    EXPECT_EQ(list.Clicks, 0);
    float released = list.ContentTop();
    float speed = list.Scroll->Velocity().y;
    EXPECT_GT(speed, 0.0f);
    int frames = 0;
    // Velocity has to reach exactly zero, not merely become small. The cap of 600 frames, ten
    // seconds, keeps the loop finite if it never does.
    while (list.Scroll->Velocity().y > 0.0f && frames < 600)
    {
        list.Scene.Frames();
        EXPECT_LT(list.Scroll->Velocity().y, speed);
        speed = list.Scroll->Velocity().y;
        ++frames;
    }
    EXPECT_LT(frames, 600);
    EXPECT_GT(list.ContentTop(), released);
}

TEST(UIScrollViewTest, AnElasticListPulledPastItsTopSpringsBack)
{
    ListScene list(UIScrollView::MovementType::Elastic);
    // Pulls down by 120 px from a list already at its top, so all of the movement is past the end.
    list.Drag({300.0f, 350.0f}, {0.0f, -30.0f}, 4);
    EXPECT_LT(list.ContentTop(), 400.0f - 20.0f);
    // Past the end it followed the pointer less than the 120 px it moved.
    EXPECT_GT(list.ContentTop(), 400.0f - 120.0f);
    // Two seconds for the spring to settle; the wider tolerance below allows for a small
    // remainder.
    list.Scene.Frames(120);
    EXPECT_NEAR(list.ContentTop(), 400.0f, 0.5f);
}

TEST(UIScrollViewTest, ARowScrolledSidewaysReadsItsPositionFromTheLeft)
{
    UITestScene scene;
    RectTransform& view = scene.Widget("View");
    view.Place({0.0f, 0.0f}, {100.0f, 100.0f}, {400.0f, 300.0f});
    RectTransform& content = scene.Widget("Content", &view);
    content.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    content.SetPivot({0.0f, 0.5f});
    // The content is 1000 wide in a 400 px view, so it can travel 600 px. Its height follows the
    // view's.
    content.SetSizeDelta({1000.0f, 0.0f});
    UIScrollView& scroll = view.Owner().AddComponent<UIScrollView>();
    scroll.SetContent(&content);
    scroll.SetHorizontal(true);
    scroll.SetVertical(false);
    scroll.SetMovementType(UIScrollView::MovementType::Clamped);
    scene.Frames();
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.0f, 1e-4f);

    // 1 brings the row's right end to the view's right edge; the height does not move.
    scroll.SetHorizontalNormalizedPosition(1.0f);
    // Read without running a frame: setting the position moves the content at once.
    EXPECT_NEAR(content.WorldRect().x + content.WorldRect().z, 500.0f, 1e-3f);
    EXPECT_NEAR(content.WorldRect().y, 100.0f, 1e-3f);
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 1.0f, 1e-4f);
    scroll.SetHorizontalNormalizedPosition(0.25f);
    // A quarter of the 600 px travel is 150.
    EXPECT_NEAR(content.WorldRect().x, 100.0f - 150.0f, 1e-3f);
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.25f, 1e-4f);
    // The content is exactly as tall as the view, so there is no vertical range and the position
    // reads as 0.
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.0f, 1e-4f);
}

} // namespace
