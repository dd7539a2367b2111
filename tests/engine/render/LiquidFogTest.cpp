// Everything placed in the world fades into a liquid's fog as meshes do once the camera sinks into
// it: name labels, bubbles and other sprites, lines. The glow over the view and the screen's HUD stay
// as they are. The drawing test reads back a real frame; without a display it re-runs itself under
// xvfb-run, and is skipped with neither.

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/LiquidVolume.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/support/DrawingTest.h"
#include "engine/support/WindowRuntime.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>

using namespace Engine;

namespace
{

// Keeps the first view and, in drawing order, its quad batches' sorting orders and fog flags.
class FogRecorder : public RenderBackend
{
public:
    const char* Name() const override { return "fog"; }
    bool IsHeadless() const override { return false; }
    glm::ivec2 DrawableSize() const override { return {640, 360}; }
    void PumpEvents(WindowEvents&) override {}
    void Draw(const FrameDraw& frame, RenderStats&) override
    {
        View = frame.Views.front();
        Fogged.clear();
        SortOrders.clear();
        for (uint32_t i = View.FirstBatch; i < View.FirstBatch + View.BatchCount; ++i)
        {
            Fogged.push_back(frame.Batches[i].Fogged);
            SortOrders.push_back(frame.Batches[i].SortOrder);
        }
    }
    void Present() override {}
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    void SetVSync(bool) override {}

    ViewDraw View{};
    std::vector<bool> Fogged;
    std::vector<int> SortOrders;
};

// A slab of liquid 40 m wide whose surface is at y = 0, a camera at eye looking along +z, and 4 m in
// front of it a name label, a bubble sprite and a line.
LiquidVolume& BuildScene(const glm::vec3& eye, const std::shared_ptr<Texture>& bubble)
{
    SceneObject& lava = SceneObject::Create("Lava");
    LiquidVolume& liquid =
        lava.AddComponent<LiquidVolume>(glm::vec3(40.0f, 20.0f, 40.0f), glm::vec3(0.0f, -10.0f, 0.0f));
    liquid.SetColour({0.6f, 0.1f, 0.0f});

    SceneObject& camera = SceneObject::Create("Camera");
    Camera& view = camera.AddComponent<Camera>();
    view.SetMain(true);
    view.SetClearFlags(CameraClear::SolidColour);
    view.SetBackgroundColour({0.0f, 0.0f, 0.0f, 1.0f});
    camera.GetTransform().SetPosition(eye);

    SceneObject& label = SceneObject::Create("Nickname");
    TextLabel3D& text = label.AddComponent<TextLabel3D>();
    text.SetText("MMMM");
    text.SetCharacterSize(0.5f);
    text.SetColour({1.0f, 1.0f, 1.0f, 1.0f});
    label.GetTransform().SetPosition(eye + glm::vec3(0.0f, 0.8f, 4.0f));

    SceneObject& sprite = SceneObject::Create("Bubble");
    SpriteRenderer& picture = sprite.AddComponent<SpriteRenderer>();
    picture.SetSprite(std::make_shared<Sprite>(bubble));
    picture.SetSize({1.6f, 0.8f});
    sprite.GetTransform().SetPosition(eye + glm::vec3(0.0f, -0.6f, 4.0f));

    LineRenderer& line = SceneObject::Create("Line").AddComponent<LineRenderer>();
    line.SetPositions({eye + glm::vec3(-1.0f, -1.0f, 4.0f), eye + glm::vec3(1.0f, -1.0f, 4.0f)});
    line.SetWidth(0.1f);
    return liquid;
}

struct FogCase
{
    const char* Name;
    glm::vec3 Camera;
    bool Inside;
};

class LiquidFogTest : public ::testing::TestWithParam<FogCase>
{
};

TEST_P(LiquidFogTest, WorldQuadsTakeTheViewsFogButNotTheGlow)
{
    Runtime runtime;
    auto backend = std::make_unique<FogRecorder>();
    FogRecorder& recorder = *backend;
    RenderSystem& render = runtime.AddSystem<RenderSystem>(std::move(backend));
    // The scene's own fog, far away, as the game's maps have it.
    render.Environment().Fog = FogMode::Linear;
    render.Environment().FogColour = {0.8f, 0.7f, 0.6f};
    render.Environment().FogStart = 35.0f;
    render.Environment().FogEnd = 220.0f;
    LiquidVolume& liquid = BuildScene(GetParam().Camera, Texture::Solid(glm::vec4(1.0f)));
    runtime.RunFrame(1.0 / 60.0);

    const FogDraw& fog = recorder.View.Fog;
    if (GetParam().Inside)
    {
        EXPECT_EQ(fog.Mode, FogMode::Exponential);
        EXPECT_EQ(fog.Colour, liquid.Colour());
        EXPECT_FLOAT_EQ(fog.Density, liquid.FogDensity());
    }
    else
    {
        EXPECT_EQ(fog.Mode, FogMode::Linear);
        EXPECT_EQ(fog.Colour, glm::vec3(0.8f, 0.7f, 0.6f));
        EXPECT_FLOAT_EQ(fog.Start, 35.0f);
        EXPECT_FLOAT_EQ(fog.End, 220.0f);
    }
    // The label's glyph pages, the bubble and the line are fogged; only the glow, drawn last, is not.
    const size_t world = recorder.Fogged.size() - (GetParam().Inside ? 1 : 0);
    ASSERT_GE(world, 3u);
    for (size_t i = 0; i < world; ++i)
    {
        EXPECT_TRUE(recorder.Fogged[i]) << "world batch " << i;
    }
    if (GetParam().Inside)
    {
        EXPECT_EQ(recorder.SortOrders.back(), std::numeric_limits<int>::max());
        EXPECT_FALSE(recorder.Fogged.back()) << "the glow over the view";
    }
}

INSTANTIATE_TEST_SUITE_P(Cameras, LiquidFogTest,
                         ::testing::Values(FogCase{"UnderTheSurface", {0.0f, -3.0f, 0.0f}, true},
                                           FogCase{"AboveTheSurface", {0.0f, 3.0f, 0.0f}, false}),
                         [](const ::testing::TestParamInfo<FogCase>& info) { return std::string(info.param.Name); });

// Drawn for real.

constexpr Tests::DrawingTest Drawing{"MS_LIQUID_FOG_CHILD", "MS_LIQUID_FOG_OUT", "molten-summit-liquid-fog"};
constexpr glm::vec4 Hud{20.0f, 20.0f, 120.0f, 60.0f};

struct Picture
{
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgba;

    glm::ivec3 At(int x, int yFromBottom) const
    {
        const size_t at = (static_cast<size_t>(Height - 1 - yFromBottom) * Width + x) * 4;
        return {Rgba[at], Rgba[at + 1], Rgba[at + 2]};
    }
    bool InHud(int x, int yFromBottom) const
    {
        return x >= Hud.x && x < Hud.x + Hud.z && yFromBottom >= Hud.y && yFromBottom < Hud.y + Hud.w;
    }
};

void Shoot(RenderSystem& render, const std::string& path, Picture& picture)
{
    render.Screen().DrawRect(Hud, {0.0f, 1.0f, 0.0f, 1.0f});
    ASSERT_TRUE(render.SaveScreenshot(path));
    std::string problem;
    ASSERT_TRUE(PngFile::Read(path, picture.Width, picture.Height, picture.Rgba, problem)) << problem;
}

void RenderInThisProcess(const std::string& path)
{
    Tests::WindowRuntime window;
    if (!window.Render())
    {
        GTEST_SKIP() << "no window: " << window.Problem();
    }
    RenderSystem& render = *window.Render();
    LiquidVolume& liquid = BuildScene({0.0f, -3.0f, 0.0f}, Texture::Solid(glm::vec4(1.0f)));

    // Without the liquid the label, the bubble and the line are there, white on black.
    liquid.SetEnabled(false);
    window.Frames(2);
    Picture dry;
    ASSERT_NO_FATAL_FAILURE(Shoot(render, path, dry));
    int white = 0;
    for (int y = 0; y < dry.Height; y += 2)
    {
        for (int x = 0; x < dry.Width; x += 2)
        {
            const glm::ivec3 pixel = dry.At(x, y);
            white += !dry.InHud(x, y) && pixel.r > 200 && pixel.g > 200 && pixel.b > 200 ? 1 : 0;
        }
    }
    ASSERT_GT(white, 2000) << "the label and the bubble are in view";

    // Inside it, 4 m of liquid swallow them: the whole view is the liquid's colour under its glow.
    liquid.SetEnabled(true);
    window.Frames(2);
    Picture wet;
    ASSERT_NO_FATAL_FAILURE(Shoot(render, path, wet));
    const glm::ivec3 background = wet.At(wet.Width - 10, wet.Height - 10);
    EXPECT_GT(background.r, background.b + 80) << "the view is inside the lava";
    int standOut = 0;
    glm::ivec3 worst(0);
    for (int y = 0; y < wet.Height; y += 2)
    {
        for (int x = 0; x < wet.Width; x += 2)
        {
            if (wet.InHud(x, y))
            {
                continue;
            }
            const glm::ivec3 off = glm::abs(wet.At(x, y) - background);
            if (off.r > 16 || off.g > 16 || off.b > 16)
            {
                ++standOut;
                worst = glm::max(worst, off);
            }
        }
    }
    EXPECT_EQ(standOut, 0) << "pixels standing out of the fog, by up to " << worst.r << ", " << worst.g << ", "
                           << worst.b;
    const glm::ivec3 hud = wet.At(static_cast<int>(Hud.x + Hud.z / 2), static_cast<int>(Hud.y + Hud.w / 2));
    EXPECT_EQ(hud, glm::ivec3(0, 255, 0)) << "the HUD is drawn over the lava as it is";
}

TEST(LiquidFogDrawingTest, UnderTheSurfaceLabelsAndSpritesFadeButTheHudStays)
{
    Tests::RunDrawingTest(Drawing, RenderInThisProcess);
}

} // namespace
