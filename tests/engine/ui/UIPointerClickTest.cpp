// A scripted pointer clicks a button: only an interactable, shown button that is on top, and only
// when pressed and released on it without dragging.

#include "engine/ui/UITestScene.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"

#include <gtest/gtest.h>

using namespace Engine;
using UITest::UITestScene;

namespace
{

// Drives a button through the scripted pointer and checks which gestures count as clicks and which
// visual state results. Every scene runs a frame before the pointer is first used, so the
// rectangles are laid out by the time input is tested against them. Pointer changes take effect
// when a frame runs, which is why each press, move and release is followed by one. The first test
// reads its situations from a table of these cases, where Clicks is the expected count.
struct Case
{
    const char* Name;
    bool Disabled;
    bool Covered;           // a panel drawn over the button
    bool CoverLetsThrough;  // that panel does not stop pointers
    bool Inactive;
    bool Dragged;           // pressed on it, released 200 px away
    int Clicks;
};

TEST(UIPointerClickTest, OnlyAShownInteractableButtonOnTopIsClicked)
{
    const Case cases[] = {
        {"plain", false, false, false, false, false, 1},
        {"disabled", true, false, false, false, false, 0},
        {"covered", false, true, false, false, false, 0},
        {"covered by a see-through panel", false, true, true, false, false, 1},
        {"inactive", false, false, false, true, false, 0},
        {"dragged off", false, false, false, false, true, 0},
    };
    for (const Case& c : cases)
    {
        // A new scene per case keeps the pointer state and widgets of one case out of the next.
        UITestScene scene;
        RectTransform& rect = scene.Widget("Button");
        rect.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 100.0f});
        rect.Owner().AddComponent<UIImage>();
        UIButton& button = rect.Owner().AddComponent<UIButton>();
        int clicks = 0;
        button.OnClick().AddListener([&] { ++clicks; });
        button.SetInteractable(!c.Disabled);
        if (c.Covered)
        {
            // Created after the button under the same parent, so it is drawn later and lies on
            // top.
            RectTransform& cover = scene.Widget("Cover");
            cover.Stretch();
            cover.Owner().AddComponent<UIImage>().SetRaycastTarget(!c.CoverLetsThrough);
        }
        if (c.Inactive)
        {
            rect.Owner().SetActive(false);
        }
        scene.Frames();
        glm::vec2 centre(960.0f, 540.0f);
        if (c.Dragged)
        {
            // Press, move and release each get a frame, so the move is seen while the pointer is
            // down. The button reaches 150 px to either side of its centre, so 200 px ends 50 px
            // outside it.
            scene.Script().SetPointer(true, centre);
            scene.Frames();
            scene.Script().SetPointer(true, centre + glm::vec2(200.0f, 0.0f));
            scene.Frames();
            scene.Script().SetPointer(false, centre + glm::vec2(200.0f, 0.0f));
            scene.Frames();
        }
        else
        {
            scene.Click(centre);
        }
        EXPECT_EQ(clicks, c.Clicks) << c.Name;
    }
}

TEST(UIPointerClickTest, AClickOnAChildLabelReachesTheButtonAndMissesOutside)
{
    UITestScene scene;
    RectTransform& rect = scene.Widget("Button");
    rect.Place({0.0f, 0.0f}, {100.0f, 100.0f}, {200.0f, 80.0f});
    rect.Owner().AddComponent<UIImage>();
    UIButton& button = rect.Owner().AddComponent<UIButton>();
    RectTransform& label = scene.Widget("Label", &rect);
    // The label covers the whole button and has an image of its own, so the pointer meets the
    // label first and the click must pass up to its parent.
    label.Stretch();
    label.Owner().AddComponent<UIImage>();
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    scene.Frames();

    scene.Click({200.0f, 140.0f});
    EXPECT_EQ(clicks, 1);
    // The button spans x 100 to 300 and y 100 to 180. The first point misses on both axes, the
    // second by 10 px on the right.
    scene.Click({50.0f, 50.0f});
    scene.Click({310.0f, 140.0f});
    EXPECT_EQ(clicks, 1);
}

TEST(UIPointerClickTest, ButtonLooksFollowHoverPressAndDisable)
{
    UITestScene scene;
    RectTransform& rect = scene.Widget("Button");
    rect.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 100.0f});
    rect.Owner().AddComponent<UIImage>();
    UIButton& button = rect.Owner().AddComponent<UIButton>();
    scene.Frames();
    EXPECT_EQ(button.CurrentState(), UISelectable::State::Normal);
    scene.Script().SetPointer(false, {960.0f, 540.0f});
    scene.Frames();
    EXPECT_EQ(button.CurrentState(), UISelectable::State::Highlighted);
    scene.Script().SetPointer(true, {960.0f, 540.0f});
    scene.Frames();
    EXPECT_EQ(button.CurrentState(), UISelectable::State::Pressed);
    EXPECT_EQ(button.TargetGraphic()->DrawColour(), button.Colours().Pressed);
    // The pointer is still held down on the button, so this also shows that Disabled takes
    // precedence over Pressed.
    button.SetInteractable(false);
    scene.Frames();
    EXPECT_EQ(button.CurrentState(), UISelectable::State::Disabled);
    EXPECT_EQ(button.TargetGraphic()->DrawColour(), button.Colours().Disabled);
}

} // namespace
