// A skinned renderer draws each bone's part at that bone with its one material; a view captured
// alone reads back its own rectangle of the screen.

#include "engine/render/Camera.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{

// Records the frame's meshes and views; its screen holds each pixel's own x and y.
class PixelBackend : public RenderBackend
{
public:
    const char* Name() const override { return "pixels"; }
    bool IsHeadless() const override { return false; }
    glm::ivec2 DrawableSize() const override { return Size; }
    void PumpEvents(WindowEvents&) override {}
    void Draw(const FrameDraw& frame, RenderStats&) override
    {
        // A copy, so that a test can look at the draws once the frame is over. Each call replaces
        // the previous frame's meshes and view count instead of adding to them, so the tests see
        // the last frame only.
        Meshes.assign(frame.Meshes.begin(), frame.Meshes.end());
        Views = frame.Views.size();
    }
    void Present() override { ++Presents; }
    // Red is the column and green the row, with row 0 the top of the screen, so a pixel in a
    // cropped picture tells where it was taken from. Both are cut to a byte, which keeps them
    // unique only while Size is at most 256 each way.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override
    {
        width = Size.x;
        height = Size.y;
        rgba.clear();
        for (int row = 0; row < height; ++row)
        {
            for (int x = 0; x < width; ++x)
            {
                rgba.insert(rgba.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(row), 0, 255});
            }
        }
        return true;
    }
    void SetVSync(bool) override {}

    glm::ivec2 Size{16, 8};
    std::vector<MeshDraw> Meshes;
    size_t Views = 0;
    int Presents = 0;
};

TEST(SkinnedMeshRenderer, EachPartIsDrawnAtItsBoneWithTheOneMaterial)
{
    Runtime runtime;
    auto backend = std::make_unique<PixelBackend>();
    // Taken before the backend is moved into the render system, which owns it from then on; the
    // reference is good only while the runtime lives.
    PixelBackend& pixels = *backend;
    runtime.AddSystem<RenderSystem>(std::move(backend));
    SceneObject::Create("camera").AddComponent<Camera>();
    SceneObject& root = SceneObject::Create("skin");
    SceneObject& hips = SceneObject::Create("Hips", root.GetTransform());
    hips.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    SceneObject& head = SceneObject::Create("Head", hips.GetTransform());
    head.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    // The root moves after its children were placed, so the bones' world positions must follow:
    // hips at (3, 1, 2) and head at (3, 1.5, 2).
    root.GetTransform().SetPosition({3.0f, 0.0f, 2.0f});

    auto material = std::make_shared<Material>(glm::vec4(1.0f));
    auto& renderer = SceneObject::Create("Body", root.GetTransform()).AddComponent<SkinnedMeshRenderer>(material);
    // The part indices below count into this list, 0 for the hips and 1 for the head, so 2 is the
    // first index refused.
    renderer.SetBones({&hips.GetTransform(), &head.GetTransform()});
    EXPECT_TRUE(renderer.AddPart(0, PrimitiveMesh::Box()));
    EXPECT_TRUE(renderer.AddPart(1, PrimitiveMesh::Sphere()));
    EXPECT_FALSE(renderer.AddPart(2, PrimitiveMesh::Box())) << "no such bone";
    runtime.RunFrame(1.0 / 60.0);

    ASSERT_EQ(pixels.Meshes.size(), 2u);
    // Column 3 of a model matrix is its translation, here the world position of the bone and not
    // that of the Body object.
    EXPECT_EQ(glm::vec3(pixels.Meshes[0].Model[3]), glm::vec3(3.0f, 1.0f, 2.0f));
    EXPECT_EQ(glm::vec3(pixels.Meshes[1].Model[3]), glm::vec3(3.0f, 1.5f, 2.0f));
    EXPECT_EQ(pixels.Meshes[0].Surface, material.get());
    EXPECT_EQ(pixels.Meshes[1].Surface, material.get());

    // A bone that is gone takes its part with it; the rest still draws.
    runtime.DestroyImmediate(head);
    // The recorded meshes change only when a frame is drawn, so another one has to run before
    // counting.
    runtime.RunFrame(1.0 / 60.0);
    EXPECT_EQ(pixels.Meshes.size(), 1u);
}

TEST(SkinnedMeshRenderer, ACapturedViewIsThatCamerasRectangleAloneTopRowFirst)
{
    Runtime runtime;
    auto backend = std::make_unique<PixelBackend>();
    PixelBackend& pixels = *backend;
    RenderSystem& render = runtime.AddSystem<RenderSystem>(std::move(backend));
    SceneObject::Create("main").AddComponent<Camera>();
    Camera& studio = SceneObject::Create("studio").AddComponent<Camera>();
    // x 4..11, y 0..3 counted from the bottom: rows 4..7 of the read-back.
    studio.SetViewportRect({0.25f, 0.0f, 0.5f, 0.5f});

    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    // No frame has run before this, so the capture has to do its own drawing.
    ASSERT_TRUE(render.CaptureView(studio, rgba, width, height));
    EXPECT_EQ(width, 8);
    EXPECT_EQ(height, 4);
    ASSERT_EQ(rgba.size(), 8u * 4u * 4u);
    // The first pixel comes from column 4 and row 4: the rectangle is the lower 4 rows of 8, and
    // its top row is row 4 of the read-back.
    EXPECT_EQ(rgba[0], 4);
    EXPECT_EQ(rgba[1], 4);
    // The last pixel starts at byte 124 of 128 and comes from column 4 + 8 - 1 = 11, row 4 + 4 - 1
    // = 7.
    const size_t last = rgba.size() - 4;
    EXPECT_EQ(rgba[last], 11);
    EXPECT_EQ(rgba[last + 1], 7);
    EXPECT_EQ(pixels.Views, 1u) << "only the captured camera is drawn";
    // A capture must not put its half-drawn screen in front of the player, so nothing may be
    // presented.
    EXPECT_EQ(pixels.Presents, 0);
}

} // namespace
