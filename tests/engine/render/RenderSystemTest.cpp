// The render system: the null backend draws and costs nothing; with a drawing backend the frame's
// lists honour culling masks, enabled flags and hierarchies, and reuse their storage.

#include "AllocationCounter.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/runtime/Runtime.h"

#include <chrono>
#include <gtest/gtest.h>

using namespace Engine;

namespace
{

// Keeps a copy of what it was asked to draw.
class RecordingBackend : public RenderBackend
{
public:
    const char* Name() const override { return "recording"; }
    // Unlike the default backend, this one says it is not headless, so the render system builds
    // its lists and calls Draw and Present.
    bool IsHeadless() const override { return false; }
    glm::ivec2 DrawableSize() const override { return Size; }
    void PumpEvents(WindowEvents&) override {}
    // Only counts and one matrix are copied out, and each call overwrites the last, so a test sees
    // the latest frame drawn. FirstModel keeps its old value when a frame has no meshes.
    void Draw(const FrameDraw& frame, RenderStats& stats) override
    {
        Meshes = frame.Meshes.size();
        Batches = frame.Batches.size();
        Views = frame.Views.size();
        ScreenBatches = frame.ScreenBatches.size();
        if (!frame.Meshes.empty())
        {
            FirstModel = frame.Meshes.front().Model;
        }
        // Screen batches are left out of this count.
        stats.DrawCalls = static_cast<int>(Meshes + Batches);
    }
    void Present() override { ++Presents; }
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
    void SetVSync(bool) override {}

    // Tests change this between frames to act as a window being resized or minimised.
    glm::ivec2 Size{640, 360};
    size_t Meshes = 0;
    size_t Batches = 0;
    size_t Views = 0;
    size_t ScreenBatches = 0;
    int Presents = 0;
    glm::mat4 FirstModel{1.0f};
};

// Draws a HUD line every frame, as HUD components do from their frame hooks.
class HudLine : public Component
{
protected:
    void OnUpdate() override
    {
        // Find() gives null when the runtime has no render system; the component then draws
        // nothing.
        if (RenderSystem* render = RenderSystem::Find())
        {
            // Text and a plain rectangle can't share a batch here, so these two calls make the two
            // screen batches the tests expect, in this order.
            render->Screen().DrawText({10.0f, 10.0f}, 24.0f, glm::vec4(1.0f), "coins 100");
            render->Screen().DrawRect({0.0f, 0.0f, 50.0f, 50.0f}, glm::vec4(0.0f, 0.0f, 0.0f, 0.5f));
        }
    }
};

// Needs a live Runtime. The boxes end up in the frame's mesh list; the label and the sprite make
// one quad batch each.
void BuildScene(int boxes)
{
    SceneObject::Create("hud").AddComponent<HudLine>();
    SceneObject& cameraObject = SceneObject::Create("camera");
    cameraObject.AddComponent<Camera>().SetMain(true);
    cameraObject.GetTransform().SetPosition({0.0f, 2.0f, -10.0f});
    // One mesh and one material serve all the boxes, so adding boxes adds renderers but no further
    // resources.
    auto mesh = PrimitiveMesh::Box();
    auto material = Material::Create({1.0f, 0.5f, 0.2f, 1.0f});
    for (int i = 0; i < boxes; ++i)
    {
        SceneObject& box = SceneObject::Create("box");
        box.AddComponent<MeshRenderer>(mesh, material);
        // The boxes run along x from 0, so with 50 of them the last is at x 49, far to the side of
        // the camera; the tests still count it as drawn.
        box.GetTransform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
    }
    SceneObject& label = SceneObject::Create("label");
    label.AddComponent<TextLabel3D>().SetText("Bot 42");
    // No picture is set on this sprite, yet it is expected to give a batch.
    SceneObject::Create("sprite").AddComponent<SpriteRenderer>();
}

// Builds the scene of 50 boxes, runs 5 frames to warm up, then counts what 60 more allocate.
uint64_t SteadyFrameAllocations(Runtime& runtime)
{
    BuildScene(50);
    // The first frames may allocate while lists and caches grow to the scene's size, so they are
    // kept out of the count.
    for (int i = 0; i < 5; ++i)
    {
        runtime.RunFrame(1.0 / 60.0);
    }
    AllocationCounter::Scope scope;
    for (int i = 0; i < 60; ++i)
    {
        runtime.RunFrame(1.0 / 60.0);
    }
    // Read while the scope is still alive, so the count covers just the 60 frames above.
    return scope.Allocations();
}

TEST(RenderSystemTest, NullBackendDrawsNothingAndAllocatesNothing)
{
    Runtime runtime;
    // Adding the system without a backend gives the headless one.
    RenderSystem& render = runtime.AddSystem<RenderSystem>();
    ASSERT_TRUE(render.IsHeadless());
    EXPECT_EQ(SteadyFrameAllocations(runtime), 0u);
    // Stays at zero although 65 frames have run: headless frames are not counted as drawn.
    EXPECT_EQ(render.Stats().FramesDrawn, 0u);
    EXPECT_EQ(render.Stats().DrawCalls, 0);
    EXPECT_EQ(render.ScreenSize(), glm::ivec2(1280, 720));
    // With nothing drawn there is no picture to save, so the call reports failure.
    EXPECT_FALSE(render.SaveScreenshot("/nonexistent/never.png"));
}

TEST(RenderSystemTest, DrawListsReuseTheirStorageFromFrameToFrame)
{
    Runtime runtime;
    auto backend = std::make_unique<RecordingBackend>();
    // Taken before the move below, which hands the backend over to the render system. The
    // reference stays good as long as the runtime keeps that system.
    RecordingBackend& recording = *backend;
    RenderSystem& render = runtime.AddSystem<RenderSystem>(std::move(backend));
    EXPECT_EQ(SteadyFrameAllocations(runtime), 0u);
    EXPECT_EQ(recording.Meshes, 50u);
    EXPECT_EQ(recording.Batches, 2u); // the label and the sprite
    EXPECT_EQ(recording.ScreenBatches, 2u); // atlas text, then a plain rectangle
    // 5 warm-up frames and 60 counted ones, each presented once.
    EXPECT_EQ(recording.Presents, 65);
    EXPECT_EQ(render.Stats().FramesDrawn, 65u);
    EXPECT_EQ(render.ScreenSize(), glm::ivec2(640, 360));
}

// A minimised window reports a drawable of no size: nothing is drawn or presented, the frame waits a
// little instead of spinning, and drawing resumes with the window.
TEST(RenderSystemTest, AWindowOfNoSizeDrawsNothingWithoutSpinning)
{
    Runtime runtime;
    auto backend = std::make_unique<RecordingBackend>();
    RecordingBackend& recording = *backend;
    runtime.AddSystem<RenderSystem>(std::move(backend));
    BuildScene(5);
    // Either side being zero is enough to count as no size, so each is tried alone as well as both
    // together.
    for (glm::ivec2 size : {glm::ivec2(0, 0), glm::ivec2(640, 0), glm::ivec2(0, 360)})
    {
        recording.Size = size;
        auto start = std::chrono::steady_clock::now();
        runtime.RunFrame(1.0 / 60.0);
        auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(recording.Presents, 0) << size.x << "x" << size.y;
        // The bound is a little under the 16.7 ms of a 60 Hz frame. It checks only that the frame
        // waits, not for how long at most.
        EXPECT_GE(waited, std::chrono::milliseconds(10)) << "a frame of a hidden window should not return at once";
    }
    recording.Size = {640, 360};
    runtime.RunFrame(1.0 / 60.0);
    // Exactly one: the three skipped frames are not made up for later.
    EXPECT_EQ(recording.Presents, 1);
    EXPECT_EQ(recording.Meshes, 5u);
}

TEST(RenderSystemTest, CullingMasksEnabledFlagsAndHierarchiesDecideWhatIsDrawn)
{
    Runtime runtime;
    auto backend = std::make_unique<RecordingBackend>();
    RecordingBackend& recording = *backend;
    runtime.AddSystem<RenderSystem>(std::move(backend));
    // This camera is never flagged as main, and its view is drawn all the same.
    Camera& camera = SceneObject::Create("camera").AddComponent<Camera>();

    SceneObject& parent = SceneObject::Create("bone");
    parent.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    parent.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    SceneObject& part = SceneObject::Create("hand", parent.GetTransform());
    // One unit along the parent's forward, which the turn makes world +x: (1, 2, 3) + (1, 0, 0) =
    // (2, 2, 3). The fourth column of the model matrix holds that translation.
    part.GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f});
    MeshRenderer& renderer = part.AddComponent<MeshRenderer>(PrimitiveMesh::Sphere());
    runtime.RunFrame(1.0 / 60.0);
    ASSERT_EQ(recording.Meshes, 1u);
    // Local forward of a parent turned 90 degrees about y is world +x.
    glm::vec3 position(recording.FirstModel[3]);
    EXPECT_NEAR(position.x, 2.0f, 1e-4f);
    EXPECT_NEAR(position.y, 2.0f, 1e-4f);
    EXPECT_NEAR(position.z, 3.0f, 1e-4f);

    part.SetLayer(6);
    // Bit n of the mask stands for layer n. This mask has every bit but 6 set, hiding the part;
    // the next one has only bit 6 set, showing it again.
    camera.SetCullingMask(~(1u << 6));
    runtime.RunFrame(1.0 / 60.0);
    EXPECT_EQ(recording.Meshes, 0u);
    camera.SetCullingMask(1u << 6);
    runtime.RunFrame(1.0 / 60.0);
    EXPECT_EQ(recording.Meshes, 1u);
    renderer.SetEnabled(false);
    runtime.RunFrame(1.0 / 60.0);
    EXPECT_EQ(recording.Meshes, 0u);
    // Switched back on first, so that the inactive parent is the only thing left that can hide the
    // part.
    renderer.SetEnabled(true);
    parent.SetActive(false);
    runtime.RunFrame(1.0 / 60.0);
    EXPECT_EQ(recording.Meshes, 0u);
}

TEST(RenderSystemTest, SharedMaterialsAndOwnCopies)
{
    Runtime runtime;
    auto shared = Material::Create({1.0f, 0.0f, 0.0f, 1.0f});
    SceneObject& a = SceneObject::Create("a");
    SceneObject& b = SceneObject::Create("b");
    MeshRenderer& first = a.AddComponent<MeshRenderer>(PrimitiveMesh::Box(), shared);
    MeshRenderer& second = b.AddComponent<MeshRenderer>(PrimitiveMesh::Box(), shared);
    // Asking for the material to change it gives this renderer its own copy, so the green reaches
    // neither the shared material nor the second renderer. SharedMaterial() on the first renderer
    // returns the copy from then on.
    first.GetMaterial().SetColour({0.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_TRUE(first.HasOwnMaterial());
    EXPECT_EQ(shared->Colour(), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    // Compares pointers: the second renderer must still hold the very same material, not an equal
    // one.
    EXPECT_EQ(second.SharedMaterial(), shared);
    EXPECT_EQ(first.SharedMaterial()->Colour(), glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
}

TEST(RenderTextTest, GlyphAdvancesComeFromTheFontsAndMissingGlyphsStillTakeRoom)
{
    Runtime runtime;
    SceneObject& object = SceneObject::Create("label");
    TextLabel3D& label = object.AddComponent<TextLabel3D>();
    label.SetFontSize(40);
    float m = label.GlyphAdvance(U'M');
    float i = label.GlyphAdvance(U'i');
    EXPECT_GT(m, 0.0f);
    EXPECT_GT(m, i); // a proportional font
    EXPECT_GT(label.GlyphAdvance(U'\uE000'), 0.0f); // private use: no font has it, its box shows
    label.SetFontSize(80);
    // The advance grows in step with the font size, so going from 40 to 80 doubles it.
    EXPECT_NEAR(label.GlyphAdvance(U'M'), 2.0f * m, 1e-3f);
    object.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    label.SetCharacterSize(0.5f);
    // Character size times 0.1 times the object's scale: 0.5 * 0.1 * 2 = 0.1 world units per
    // pixel.
    EXPECT_FLOAT_EQ(label.WorldUnitsPerPixel(), 0.5f * 0.1f * 2.0f);
}

TEST(RenderTextTest, Utf8DecodesMultiByteCharacters)
{
    // Characters of one, two, three and four bytes, 10 bytes in all. Each call moves index past
    // the character it decoded, so the calls must run in this order and end at the string's size.
    std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    size_t index = 0;
    EXPECT_EQ(Font::DecodeUtf8(text, index), U'a');
    EXPECT_EQ(Font::DecodeUtf8(text, index), U'\u00E9');
    EXPECT_EQ(Font::DecodeUtf8(text, index), U'\u20AC');
    EXPECT_EQ(Font::DecodeUtf8(text, index), U'\U0001F600');
    EXPECT_EQ(index, text.size());
    // The first two bytes of a three-byte character. A sequence cut short by the end of the string
    // decodes to the replacement character.
    std::string broken = "\xE2\x82";
    index = 0;
    EXPECT_EQ(Font::DecodeUtf8(broken, index), U'\uFFFD');
}

} // namespace
