// A shown screen costs no heap allocation per frame: layout, hover and press, scrolling, a field's
// caret and the drawing all reuse their storage once the screen has been up for a frame.

#include "AllocationCounter.h"
#include "engine/ui/UIDemoScreen.h"
#include "engine/ui/UITestScene.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{

TEST(UIAllocationTest, AShownMenuAllocatesNothingPerFrame)
{
    UITest::UITestScene scene;
    UITest::DemoScreen demo = UITest::DemoBuilder().Build();
    demo.Canvas->SetScreenSize({1920, 1080});
    EXPECT_GT(demo.Widgets, 180);
    scene.Frames(3);
    scene.Draw();
    // The pointer wanders over buttons and the list, presses and drags the list (no click).
    auto wander = [&](int frame) {
        float t = static_cast<float>(frame);
        scene.Script().SetPointer(frame % 40 > 20, {900.0f + 30.0f * std::sin(t * 0.2f), 300.0f + 8.0f * t});
    };
    for (int frame = 0; frame < 60; ++frame)
    {
        wander(frame);
        scene.Frames();
        scene.Draw();
    }
    AllocationCounter::Scope scope;
    for (int frame = 0; frame < 60; ++frame)
    {
        wander(frame);
        demo.Timer->SetFillAmount(static_cast<float>(frame) / 60.0f);
        scene.Frames();
        scene.Draw();
    }
    EXPECT_EQ(scope.Allocations(), 0u);
    EXPECT_GT(scene.Vertices().size(), 1000u);
}

} // namespace
