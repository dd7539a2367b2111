// The view from inside a liquid: a camera below its surface clears to the liquid's colour, fogs by
// it and has the glow laid over it; above the surface, or outside the liquid's sides, the view is the
// ordinary one.

#include "engine/render/Camera.h"
#include "engine/render/LiquidVolume.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>
#include <memory>

using namespace Engine;

namespace
{

// Keeps the first view and its last quad batch's colour.
class ViewRecorder : public RenderBackend
{
public:
    const char* Name() const override { return "views"; }
    bool IsHeadless() const override { return false; }
    glm::ivec2 DrawableSize() const override { return {640, 360}; }
    void PumpEvents(WindowEvents&) override {}
    void Draw(const FrameDraw& frame, RenderStats&) override
    {
        View = frame.Views.front();
        LastQuadColour = View.BatchCount > 0 ? frame.Vertices.back().Colour : glm::vec4(0.0f);
    }
    void Present() override {}
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    void SetVSync(bool) override {}

    ViewDraw View{};
    glm::vec4 LastQuadColour{0.0f};
};

struct LiquidCase
{
    const char* Name;
    glm::vec3 Camera;
    bool Inside;
};

class LiquidViewTest : public ::testing::TestWithParam<LiquidCase>
{
};

TEST_P(LiquidViewTest, BelowTheSurfaceTheViewIsInsideTheLiquid)
{
    Runtime runtime;
    auto backend = std::make_unique<ViewRecorder>();
    ViewRecorder& recorder = *backend;
    runtime.AddSystem<RenderSystem>(std::move(backend));
    // A slab 20 m wide whose top face, the surface, is at y = 0.
    SceneObject& lava = SceneObject::Create("lava");
    LiquidVolume& liquid =
        lava.AddComponent<LiquidVolume>(glm::vec3(20.0f, 10.0f, 20.0f), glm::vec3(0.0f, -5.0f, 0.0f));
    liquid.SetColour({0.6f, 0.1f, 0.0f});
    SceneObject& eye = SceneObject::Create("camera");
    eye.AddComponent<Camera>().SetMain(true);
    eye.GetTransform().SetPosition(GetParam().Camera);
    runtime.RunFrame(1.0 / 60.0);

    const ViewDraw& view = recorder.View;
    EXPECT_EQ(view.Medium.Present, GetParam().Inside);
    if (!GetParam().Inside)
    {
        EXPECT_EQ(view.Clear, CameraClear::Sky);
        EXPECT_EQ(view.BatchCount, 0u);
        return;
    }
    EXPECT_EQ(view.Clear, CameraClear::SolidColour);
    EXPECT_EQ(glm::vec3(view.ClearColour), liquid.Colour());
    EXPECT_EQ(view.Medium.Colour, liquid.Colour());
    EXPECT_GT(view.Medium.FogDensity, 0.5f) << "the world fades within a few metres";
    ASSERT_EQ(view.BatchCount, 1u) << "the glow over the view";
    EXPECT_EQ(glm::vec3(recorder.LastQuadColour), liquid.Glow());
    EXPECT_GT(recorder.LastQuadColour.a, 0.2f);
    EXPECT_FLOAT_EQ(liquid.SurfaceHeight(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cameras, LiquidViewTest,
                         ::testing::Values(LiquidCase{"JustBelowTheSurface", {0.0f, -0.2f, 0.0f}, true},
                                           LiquidCase{"Deep", {3.0f, -8.0f, -4.0f}, true},
                                           LiquidCase{"JustAboveTheSurface", {0.0f, 0.2f, 0.0f}, false},
                                           LiquidCase{"BesideIt", {12.0f, -2.0f, 0.0f}, false}),
                         [](const ::testing::TestParamInfo<LiquidCase>& info)
                         { return std::string(info.param.Name); });

} // namespace
