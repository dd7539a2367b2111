// A camera drawing into a texture: the picture is there the same frame for the screen to show, the
// right way up (its first row is the top of the view), and it never draws over the screen itself.
// Without a display it re-runs itself under xvfb-run, and is skipped with neither.

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/support/DrawingTest.h"
#include "engine/support/WindowRuntime.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{

constexpr Tests::DrawingTest Drawing{"MS_RENDER_TARGET_CHILD", "MS_RENDER_TARGET_OUT", "molten-summit-render-target"};
constexpr int StudioLayer = 5;
// Where the picture is shown: pixels from the bottom left.
constexpr glm::vec4 Shown{100.0f, 100.0f, 200.0f, 200.0f};

// The picture is stored top row first, so the row counted from the bottom is turned over: with a
// height of 720, yFromBottom 260 reads row 459. Alpha is dropped. Nothing checks the range, so x
// and yFromBottom must lie inside the picture.
glm::ivec3 PixelAt(const std::vector<uint8_t>& rgba, int width, int height, int x, int yFromBottom)
{
    const size_t at = (static_cast<size_t>(height - 1 - yFromBottom) * width + x) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2]};
}

void ExpectPicture(const std::string& path)
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    std::string problem;
    ASSERT_TRUE(PngFile::Read(path, width, height, rgba, problem)) << problem;
    // Each channel may be off by less than 40, so small differences in drawing pass while a wrong
    // colour, off by 255 in two channels, cannot.
    const auto near = [](const glm::ivec3& pixel, const glm::ivec3& colour) {
        return std::abs(pixel.r - colour.r) < 40 && std::abs(pixel.g - colour.g) < 40 && std::abs(pixel.b - colour.b) < 40;
    };
    const glm::ivec3 red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255);
    // Shown covers 100 to 300 both ways, so this point is 80% of the way up the picture. The box's
    // front face is 4.5 from the eye, where half the view is about 1.64 high, so it fills roughly
    // 59% to 96% of the height. An upside-down picture would swap the colours of this check and
    // the next.
    EXPECT_TRUE(near(PixelAt(rgba, width, height, 200, 260), red)) << "the box is in the top half of the view";
    EXPECT_TRUE(near(PixelAt(rgba, width, height, 200, 130), green)) << "the studio's clear colour below it";
    EXPECT_TRUE(near(PixelAt(rgba, width, height, 600, 400), blue)) << "the screen's own view elsewhere";
    EXPECT_TRUE(near(PixelAt(rgba, width, height, 20, 20), blue)) << "the studio camera never draws on the screen";
}

void RenderInThisProcess(const std::string& path)
{
    Tests::WindowRuntime window;
    if (!window.Render())
    {
        GTEST_SKIP() << "no window: " << window.Problem();
    }
    Camera& screen = SceneObject::Create("Screen").AddComponent<Camera>();
    screen.SetClearFlags(CameraClear::SolidColour);
    screen.SetBackgroundColour({0.0f, 0.0f, 1.0f, 1.0f});
    // An empty mask leaves this camera only its blue clear, so any other colour on the screen
    // comes from the picture.
    screen.SetCullingMask(0u);

    SceneObject& studio = SceneObject::Create("Studio");
    studio.GetTransform().SetPosition({0.0f, -500.0f, 0.0f});
    SceneObject& eye = SceneObject::Create("Eye", studio.GetTransform());
    eye.GetTransform().SetLocalPosition({0.0f, 0.0f, -5.0f});
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetClearFlags(CameraClear::SolidColour);
    camera.SetBackgroundColour({0.0f, 1.0f, 0.0f, 1.0f});
    camera.SetCullingMask(1u << StudioLayer);
    camera.SetFieldOfView(40.0f);
    std::shared_ptr<Texture> picture = Texture::RenderTarget(128, 128);
    camera.SetTargetTexture(picture);

    SceneObject& box = SceneObject::Create("Box", studio.GetTransform());
    box.GetTransform().SetLocalPosition({0.0f, 0.9f, 0.0f});
    box.SetLayer(StudioLayer);
    MeshRenderer& renderer = box.AddComponent<MeshRenderer>();
    renderer.SetMesh(PrimitiveMesh::Box({3.0f, 1.2f, 1.0f}));
    std::shared_ptr<Material> red = Material::Create({1.0f, 0.0f, 0.0f, 1.0f});
    // The scene has no light, and the check wants nearly pure red, so the material must not depend
    // on lighting.
    red->SetUnlit(true);
    renderer.SetSharedMaterial(red);

    // The studio camera has to have drawn into the texture before the overlay shows it, so the
    // frames run first, then the image is placed, then the screenshot is taken.
    window.Frames(2);
    window.Render()->Screen().DrawImage(Shown, *picture);
    ASSERT_TRUE(window.Render()->SaveScreenshot(path));
    ExpectPicture(path);
}

TEST(RenderTargetTest, ATextureCameraDrawsTheRightWayUpForTheScreenToShow)
{
    Tests::RunDrawingTest(Drawing, RenderInThisProcess, ExpectPicture);
}

} // namespace
