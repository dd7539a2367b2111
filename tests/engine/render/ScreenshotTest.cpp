// Renders a small lit scene through the OpenGL backend and checks the PNG it writes. Without a
// display the test re-runs itself under xvfb-run with Mesa's software renderer; with neither a
// display nor xvfb-run, or without a GL 3.3 context, it is skipped.

#include "AllocationCounter.h"
#include "engine/render/PngFile.h"
#include "engine/render/ScreenshotScene.h"
#include "engine/support/DrawingTest.h"
#include "engine/support/WindowRuntime.h"

#include <gtest/gtest.h>
#include <set>

using namespace Engine;

namespace
{

constexpr Tests::DrawingTest Drawing{"MS_SCREENSHOT_CHILD", "MS_SCREENSHOT_OUT", "molten-summit-screenshot"};

// Checks the written picture: the window's size, and far from a single colour.
void ExpectPlausibleScreenshot(const std::string& path)
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    std::string problem;
    ASSERT_TRUE(PngFile::Read(path, width, height, pixels, problem)) << problem;
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    std::set<uint32_t> colours;
    uint64_t sum = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4 * 97)
    {
        colours.insert((pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | (pixels[i + 2] >> 3));
        sum += pixels[i] + pixels[i + 1] + pixels[i + 2];
    }
    EXPECT_GT(colours.size(), 50u) << "the screenshot is nearly uniform";
    EXPECT_GT(sum, 0u);
}

void RenderInThisProcess(const std::string& path)
{
    Tests::WindowRuntime window;
    if (!window.Render())
    {
        GTEST_SKIP() << "no window: " << window.Problem();
    }
    RenderSystem& render = *window.Render();
    Tests::ScreenshotScene::Build();
    window.Frames(3);
    {
        // Once everything is uploaded, drawing a frame allocates nothing of ours.
        AllocationCounter::Scope scope;
        window.Frames(3);
        EXPECT_EQ(scope.Allocations(), 0u);
    }
    EXPECT_GT(render.Stats().DrawCalls, 8);
    EXPECT_GT(render.Stats().Triangles, 1000u);
    render.Screen().DrawRect({20.0f, 640.0f, 260.0f, 60.0f}, {0.0f, 0.0f, 0.0f, 0.5f});
    render.Screen().DrawText({34.0f, 660.0f}, 32.0f, {1.0f, 0.85f, 0.3f, 1.0f}, "Lava in 0:27");
    ASSERT_TRUE(render.SaveScreenshot(path));
    ExpectPlausibleScreenshot(path);
}

TEST(ScreenshotTest, LitSceneWithLavaLabelAndSprite)
{
    Tests::RunDrawingTest(Drawing, RenderInThisProcess, ExpectPlausibleScreenshot);
}

} // namespace
