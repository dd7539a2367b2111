// The windowed game's screenshot mode on the test map: the player and the bots spawn, a lava pool
// glows beside them, and the frame at the requested game time is written as a PNG of the window's
// size that is far from blank. Without a display the test re-runs itself under xvfb-run with
// Mesa's software renderer; with neither, or without a GL 3.3 context, it is skipped.

#include "app/WindowedRunner.h"
#include "controller/Camera/CameraController.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/support/DrawingTest.h"
#include "engine/support/ScopedTempDir.h"
#include "engine/support/ShellCommand.h"
#include "framework/Core/FrameworkManager.h"
#include "support/GameFixture.h"

#include <cstdlib>
#include <set>

namespace Tests
{
namespace
{

constexpr DrawingTest Drawing{"MS_GAME_SCREENSHOT_CHILD", "MS_GAME_SCREENSHOT_OUT", "molten-summit-game"};

void ExpectPlausibleScreenshot(const std::string& path, int expectedWidth = 1280, int expectedHeight = 720)
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    std::string problem;
    ASSERT_TRUE(Engine::PngFile::Read(path, width, height, pixels, problem)) << problem;
    EXPECT_EQ(width, expectedWidth);
    EXPECT_EQ(height, expectedHeight);
    std::set<uint32_t> colours;
    size_t glowing = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4 * 53)
    {
        colours.insert((pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | (pixels[i + 2] >> 3));
        // Lava reads as bright red-orange.
        glowing += pixels[i] > 180 && pixels[i + 1] < 150 && pixels[i + 2] < 90;
    }
    EXPECT_GT(colours.size(), 60u) << "the screenshot is nearly uniform";
    EXPECT_GT(glowing, 20u) << "no lava in sight";
}

class GameScreenshotTest : public GameFixture
{
protected:
    // The test map has no lava of its own in view: a pool beside the spawn points stands in.
    static void AddLavaPool()
    {
        Engine::SceneObject& lava = Engine::SceneObject::Create("LavaPool");
        lava.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Plane(24.0f, 10.0f, 4), Engine::Material::Lava())
            .SetCastShadows(false);
        lava.GetTransform().SetPosition({0.0f, 0.03f, 9.0f});
    }

    void RenderInThisProcess(const std::string& path)
    {
        App::WindowedSettings settings;
        settings.ScreenshotPath = path;
        settings.ScreenshotAt = 3.0f;
        settings.Autostart = true;
        std::unique_ptr<App::WindowedRunner> window = App::WindowedRunner::Open(Runtime(), settings);
        if (!window)
        {
            GTEST_SKIP() << "no window";
        }
        StartMainScene();
        AddLavaPool();
        ASSERT_EQ(window->Run(), 0);

        Framework::GameMatch* match = Framework::FrameworkManager::Instance()->CurrentMatch();
        ASSERT_NE(match, nullptr) << "--autostart starts a match at once";
        EXPECT_EQ(match->Characters().size(), 6u);
        auto* rig = Controller::Camera::CameraController::Instance();
        ASSERT_NE(rig, nullptr);
        EXPECT_NE(rig->Character(), nullptr) << "the camera follows the player";
        ExpectPlausibleScreenshot(path);
    }
};

TEST_F(GameScreenshotTest, TestMapWithCharactersAndLava)
{
    RunDrawingTest(
        Drawing, [this](const std::string& path) { RenderInThisProcess(path); },
        [](const std::string& path) { ExpectPlausibleScreenshot(path); });
}

// The game as a player starts it: a shipped map, the window size from the command line, the
// frame at the given game time written by the program itself.
TEST(GameScreenshotCommandLineTest, AShippedMapRendersAtTheRequestedSize)
{
    bool display = std::getenv("DISPLAY") != nullptr;
    if (!display && !XvfbRunAvailable())
    {
        GTEST_SKIP() << "no display and no xvfb-run";
    }
    ScopedTempDir folder;
    std::string path = (folder.Path() / "spiral.png").string();
    std::string game = std::string("'") + MS_GAME_BINARY + "' --map SpiralTower --seed 3 --window 960x540 --save '" +
                       (folder.Path() / "save.db").string() + "' --screenshot '" + path + "' --at 4";
    CommandResult result = RunShellCommand(std::string(SystemGlChild) + " " +
                                           (display ? "" : "xvfb-run -a -s '-screen 0 1280x720x24' ") + game + " 2>&1");
    if (result.Output.find("No game window") != std::string::npos)
    {
        GTEST_SKIP() << "no GL 3.3 context here:\n" << result.Output;
    }
    ASSERT_EQ(result.ExitCode, 0) << result.Output;
    ExpectPlausibleScreenshot(path, 960, 540);
}

} // namespace
} // namespace Tests
