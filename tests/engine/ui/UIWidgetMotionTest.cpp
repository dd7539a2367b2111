// Motion on widgets: the shake turns a widget in its plane and leaves it upright after 0.5 s, and
// an animator flag starts and stops its looped motion.

#include "engine/ui/UITestScene.h"

#include "engine/tweens/Tweens.h"
#include "engine/ui/UIAnimatorFlags.h"
#include "engine/ui/UIImage.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Engine;
using UITest::UITestScene;

namespace
{

// Each test builds a fresh scene with one centred widget, runs frames until it is laid out, keeps
// its world rectangle and compares later rectangles with that record. The shake is a tween on the
// widget's transform that reports its end through a callback, while the looped motions are
// switched by a named flag on UIAnimatorFlags. The frame counts matter, since they place each
// check before, at or after a known moment of the motion.
TEST(UIWidgetMotionTest, AShakenWidgetTurnsInItsPlaneAndEndsUpright)
{
    UITestScene scene;
    RectTransform& window = scene.Widget("Window");
    window.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {800.0f, 400.0f});
    window.Owner().AddComponent<UIImage>();
    scene.Frames();
    const glm::vec4 still = window.WorldRect();

    ShakeSettings shake; // 0.5 s, strength 75, vibrato 10, randomness 25, fading out
    shake.ZOnly = true;
    shake.EndAtIdentity = true;
    bool done = false;
    Tweens::ShakeLocalRotation(window.GetTransform(), shake).OnComplete([&] { done = true; });
    float largestTurn = 0.0f;
    // At 60 frames a second, 29 frames are about 0.483 s, just short of the 0.5 s shake, so the
    // callback must not have run yet. The two frames after the loop bring it to about 0.517 s.
    for (int frame = 0; frame < 29; ++frame)
    {
        scene.Frames();
        glm::vec3 euler = glm::degrees(glm::eulerAngles(window.GetTransform().LocalRotation()));
        EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
        EXPECT_NEAR(euler.y, 0.0f, 1e-3f);
        largestTurn = std::max(largestTurn, std::abs(euler.z));
    }
    EXPECT_GT(largestTurn, 5.0f);
    EXPECT_FALSE(done);
    scene.Frames(2); // past 0.5 s
    EXPECT_TRUE(done);
    // Compared exactly, because EndAtIdentity has to leave the identity itself and not a small
    // leftover turn.
    EXPECT_EQ(window.GetTransform().LocalRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    glm::vec4 after = window.WorldRect();
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(after[i], still[i], 1e-3f) << i;
    }
}

TEST(UIWidgetMotionTest, AnAnimatorFlagStartsAndStopsItsLoopedMotion)
{
    struct Case
    {
        UIAnimatorFlags::Motion Kind;
        const char* Name;
    };
    const Case cases[] = {{UIAnimatorFlags::Motion::Pulse, "pulse"},
                          {UIAnimatorFlags::Motion::Bob, "bob"},
                          {UIAnimatorFlags::Motion::Spin, "spin"}};
    for (const Case& c : cases)
    {
        UITestScene scene;
        RectTransform& gift = scene.Widget("Gift");
        gift.Place({0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 100.0f});
        UIAnimatorFlags& flags = gift.Owner().AddComponent<UIAnimatorFlags>();
        flags.AddFlag("IsReady", c.Kind, c.Kind == UIAnimatorFlags::Motion::Spin ? 90.0f : 20.0f, 1.0f);
        scene.Frames();
        const glm::vec4 rest = gift.WorldRect();

        // Having a flag added must not move the widget; the motion waits for SetBool.
        scene.Frames(30);
        EXPECT_EQ(gift.WorldRect(), rest) << c.Name << ": no motion while the flag is off";

        flags.SetBool("IsReady", true);
        EXPECT_TRUE(flags.GetBool("IsReady"));
        scene.Frames(30); // half a cycle: the pulse and the bob at their peak
        EXPECT_NE(gift.WorldRect(), rest) << c.Name;

        flags.SetBool("IsReady", false);
        // One frame after the flag goes off the widget must be back at its rest rectangle, not
        // finishing its cycle.
        scene.Frames();
        glm::vec4 back = gift.WorldRect();
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_NEAR(back[i], rest[i], 1e-3f) << c.Name << " " << i;
        }
        scene.Frames(30);
        EXPECT_EQ(gift.WorldRect(), back) << c.Name << ": stopped";
    }
}

} // namespace
