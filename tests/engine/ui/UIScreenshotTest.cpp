// Draws the demo menu through the OpenGL backend and reads the picture back: the buttons show in
// their colours where layout put them, and the list's rows stop at its viewport. Without a display
// the test re-runs itself under xvfb-run; with neither, or without GL 3.3, it is skipped.

#include "engine/render/PngFile.h"
#include "engine/support/DrawingTest.h"
#include "engine/support/WindowRuntime.h"
#include "engine/ui/UIDemoScreen.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{

constexpr Tests::DrawingTest Drawing{"MS_UI_SCREENSHOT_CHILD", "MS_UI_SCREENSHOT_OUT", "molten-summit-ui"};

glm::vec3 PixelAt(const std::vector<uint8_t>& pixels, int width, int height, const glm::vec2& point)
{
    // The picture's first row is the top; screen points count from the bottom.
    int x = static_cast<int>(point.x);
    int y = height - 1 - static_cast<int>(point.y);
    const uint8_t* p = &pixels[static_cast<size_t>((y * width + x) * 4)];
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
}

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what)
{
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(actual[i], expected[i], 0.06f) << what << " channel " << i;
    }
}

void RenderInThisProcess(const std::string& path)
{
    Tests::WindowRuntime window;
    if (!window.Render())
    {
        GTEST_SKIP() << "no window: " << window.Problem();
    }
    RenderSystem& render = *window.Render();
    UITest::DemoScreen demo = UITest::DemoBuilder().Build();
    window.Frames(3);
    ASSERT_TRUE(render.SaveScreenshot(path));

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    std::string problem;
    ASSERT_TRUE(PngFile::Read(path, width, height, pixels, problem)) << problem;
    ASSERT_EQ(width, 1280);
    // The play button's face, to the left of its caption.
    glm::vec4 play = demo.Play->GetComponent<RectTransform>()->WorldRect();
    ExpectNear(PixelAt(pixels, width, height, {play.x + 12.0f, play.y + play.w * 0.5f}), {1.0f, 0.45f, 0.1f},
               "play button");
    // Just below the list's viewport the backdrop shows, not a row.
    RectTransform* view = demo.List->GetTransform().Parent()->Owner().GetComponent<RectTransform>();
    glm::vec4 box = view->WorldRect();
    glm::vec4 rows = demo.List->WorldRect();
    ASSERT_LT(rows.y, box.y - 20.0f) << "the rows reach below the viewport";
    glm::vec3 below = PixelAt(pixels, width, height, {box.x + box.z * 0.5f, box.y - 6.0f});
    glm::vec3 inside = PixelAt(pixels, width, height, {box.x + box.z * 0.5f, box.y + 40.0f});
    EXPECT_LT(below.b, 0.3f) << "a row is drawn outside its viewport";
    EXPECT_GT(inside.b, 0.3f) << "the rows inside the viewport are missing";
}

TEST(UIScreenshotTest, TheMenuDrawsWhereItIsLaidOutAndClipsItsList)
{
    Tests::RunDrawingTest(Drawing, RenderInThisProcess);
}

} // namespace
