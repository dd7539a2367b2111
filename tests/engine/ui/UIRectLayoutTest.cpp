// Anchors and pivots at 16:9, 21:9 and a tall phone's 9:19.5: a widget anchored to a corner keeps
// its margin and stays on screen, a stretched panel fills the screen, and nested anchors follow
// their parent.

#include "engine/ui/UITestScene.h"

#include "engine/tweens/Tweens.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Engine;
using UITest::UITestScene;

namespace
{

// Checks that anchors, pivots and size deltas resolve to the expected screen rectangles, both
// directly under the canvas and inside a parent, and that moving a transform feeds back into the
// anchored position. The first test repeats the same layout on each of these screens, so its
// distances are multiplied by the canvas scale. The other two use the default screen, where the
// scale is 1 and numbers are plain pixels.
struct Screen
{
    const char* Name;
    glm::ivec2 Size;
};

const Screen Screens[] = {
    {"16:9", {1920, 1080}},
    {"21:9", {2520, 1080}},
    {"9:19.5", {1080, 2340}},
};

TEST(UIRectLayoutTest, CornerWidgetsKeepTheirMarginAndPanelsFillAtEveryAspect)
{
    for (const Screen& screen : Screens)
    {
        UITestScene scene(screen.Size);
        RectTransform& corner = scene.Widget("BottomRight");
        // The offset is measured from the bottom-right corner, so a negative x moves the widget
        // inwards.
        corner.Place({1.0f, 0.0f}, {-40.0f, 40.0f}, {300.0f, 100.0f});
        RectTransform& panel = scene.Widget("Panel");
        panel.Stretch();
        RectTransform& inset = scene.Widget("Inset");
        // The insets are in the order left, bottom, right, top, as the four checks at the end of
        // the loop show.
        inset.Stretch({10.0f, 20.0f, 30.0f, 40.0f});
        scene.Frames();

        float scale = scene.Canvas().ScaleFactor();
        // The scale is the geometric mean of the width and height ratios to the reference: 1 at
        // 16:9, about 1.146 at 21:9 and about 1.104 on the phone.
        float expected = std::sqrt(screen.Size.x / 1920.0f * screen.Size.y / 1080.0f);
        EXPECT_NEAR(scale, expected, 1e-4f) << screen.Name;

        glm::vec2 size(screen.Size);
        glm::vec4 box = corner.WorldRect();
        EXPECT_NEAR(size.x - (box.x + box.z), 40.0f * scale, 0.01f) << screen.Name;
        EXPECT_NEAR(box.y, 40.0f * scale, 0.01f) << screen.Name;
        EXPECT_NEAR(box.z, 300.0f * scale, 0.01f) << screen.Name;
        EXPECT_GE(box.x, 0.0f) << screen.Name;

        glm::vec4 full = panel.WorldRect();
        EXPECT_NEAR(full.x, 0.0f, 0.01f) << screen.Name;
        EXPECT_NEAR(full.y, 0.0f, 0.01f) << screen.Name;
        EXPECT_NEAR(full.z, size.x, 0.01f) << screen.Name;
        EXPECT_NEAR(full.w, size.y, 0.01f) << screen.Name;

        glm::vec4 in = inset.WorldRect();
        EXPECT_NEAR(in.x, 10.0f * scale, 0.01f) << screen.Name;
        EXPECT_NEAR(in.y, 20.0f * scale, 0.01f) << screen.Name;
        EXPECT_NEAR(size.x - (in.x + in.z), 30.0f * scale, 0.01f) << screen.Name;
        EXPECT_NEAR(size.y - (in.y + in.w), 40.0f * scale, 0.01f) << screen.Name;
    }
}

TEST(UIRectLayoutTest, ChildAnchorsWorkInsideTheParentAndTheTransformIsInScreenPixels)
{
    UITestScene scene;
    RectTransform& window = scene.Widget("Window");
    window.Place({0.0f, 0.0f}, {100.0f, 200.0f}, {800.0f, 400.0f});
    RectTransform& topHalf = scene.Widget("TopHalf", &window);
    topHalf.SetAnchors({0.0f, 0.5f}, {1.0f, 1.0f});
    // With a zero size delta the widget is exactly its anchor area: the window spans y 200 to 600,
    // so its upper half starts at 400 and is 200 high.
    topHalf.SetSizeDelta({0.0f, 0.0f});
    RectTransform& pivoted = scene.Widget("Pivoted", &window);
    pivoted.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    pivoted.SetPivot({0.0f, 1.0f});
    pivoted.SetSizeDelta({50.0f, 20.0f});
    scene.Frames();

    EXPECT_EQ(window.WorldRect(), glm::vec4(100.0f, 200.0f, 800.0f, 400.0f));
    EXPECT_EQ(topHalf.WorldRect(), glm::vec4(100.0f, 400.0f, 800.0f, 200.0f));
    // The pivot (top-left) sits on the parent's centre.
    EXPECT_EQ(pivoted.WorldRect(), glm::vec4(500.0f, 380.0f, 50.0f, 20.0f));
    // The transform sits at the pivot, not at the rectangle's lower-left corner.
    EXPECT_EQ(pivoted.GetTransform().Position(), glm::vec3(500.0f, 400.0f, 0.0f));
}

TEST(UIRectLayoutTest, MovingTheTransformMovesTheWidget)
{
    UITestScene scene;
    RectTransform& coin = scene.Widget("Coin");
    coin.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 40.0f});
    scene.Frames();
    Tweens::Move(coin.GetTransform(), glm::vec3(1060.0f, 440.0f, 0.0f), 0.2f).SetEase(Ease::Linear);
    // The move takes 0.2 s, or 12 frames at 60 per second; the extra frames also show that layout
    // does not pull the widget back afterwards.
    scene.Frames(20);

    glm::vec4 box = coin.WorldRect();
    EXPECT_NEAR(box.x + box.z * 0.5f, 1060.0f, 0.01f);
    EXPECT_NEAR(box.y + box.w * 0.5f, 440.0f, 0.01f);
    // The anchor is the screen's centre at (960, 540), so the new centre is 100 to the right of it
    // and 100 below.
    EXPECT_NEAR(coin.AnchoredPosition().x, 100.0f, 0.01f);
    EXPECT_NEAR(coin.AnchoredPosition().y, -100.0f, 0.01f);
}

} // namespace
