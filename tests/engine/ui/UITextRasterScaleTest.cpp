// A label whose widget pulses keeps its layout and its glyph pictures while its drawing grows and
// shrinks with the widget; once the widget's scale holds still the label is rasterised at exactly
// the size it is seen at.

#include "engine/ui/UITestScene.h"

#include "engine/text/GlyphAtlas.h"
#include "engine/ui/UIAnimatorFlags.h"
#include "engine/ui/UIText.h"

#include <gtest/gtest.h>

using namespace Engine;
using UITest::UITestScene;

namespace
{

// The label as drawn: how wide it is on screen and how many atlas texels its first glyph spans per
// screen pixel (1 when it is rasterised at the size it is seen at).
struct DrawnText
{
    float Width = 0.0f;
    float TexelsPerPixel = 0.0f;
};

DrawnText Drawn(UITestScene& scene)
{
    scene.Draw();
    const std::vector<QuadVertex>& vertices = scene.Vertices();
    if (vertices.size() < 6)
    {
        ADD_FAILURE() << "nothing drawn";
        return {};
    }
    glm::vec2 span(1e9f, -1e9f);
    for (const QuadVertex& vertex : vertices)
    {
        span.x = std::min(span.x, vertex.Position.x);
        span.y = std::max(span.y, vertex.Position.x);
    }
    // Corners in the order bottom-left, bottom-right, top-right.
    float glyph = vertices[1].Position.x - vertices[0].Position.x;
    float texels = (vertices[1].Uv.x - vertices[0].Uv.x) * static_cast<float>(GlyphAtlas::PageSize);
    return {span.y - span.x, texels / glyph};
}

struct PulsingLabel
{
    // A screen two thirds of the reference size, like the menu on a 1280 x 720 window.
    UITestScene Scene{{1280, 720}};
    RectTransform* Rect = nullptr;
    UIText* Label = nullptr;
    UIAnimatorFlags* Flags = nullptr;

    PulsingLabel()
    {
        Rect = &Scene.Widget("Play");
        Rect->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {420.0f, 128.0f});
        Label = &Rect->Owner().AddComponent<UIText>();
        Label->SetText("PLAY");
        Label->SetFontSize(60.0f);
        Label->SetAlignment(TextAnchor::MiddleCenter);
        Flags = &Rect->Owner().AddComponent<UIAnimatorFlags>();
        Flags->AddFlag("IsReady", UIAnimatorFlags::Motion::Pulse, 0.05f, 1.2f);
    }

    float WidgetWidth() const { return Rect->WorldRect().z; }
};

TEST(UITextRasterScaleTest, APulsingLabelKeepsItsLayoutWhileItsGlyphsGrowWithTheWidget)
{
    PulsingLabel play;
    play.Scene.Frames();
    const DrawnText rest = Drawn(play.Scene);
    const float restWidth = play.WidgetWidth();
    EXPECT_NEAR(rest.TexelsPerPixel, 1.0f, 1e-3f);

    play.Flags->SetBool("IsReady", true);
    play.Scene.Frames();
    Drawn(play.Scene);
    const int builds = play.Label->Layout().Builds();
    float largest = 1.0f;
    for (int frame = 0; frame < 150; ++frame) // two cycles and a bit
    {
        play.Scene.Frames();
        DrawnText text = Drawn(play.Scene);
        float grown = play.WidgetWidth() / restWidth;
        largest = std::max(largest, grown);
        EXPECT_NEAR(text.Width / rest.Width, grown, 1e-3f) << "frame " << frame;
        ASSERT_EQ(play.Label->Layout().Builds(), builds) << "laid out again at frame " << frame;
    }
    EXPECT_NEAR(largest, 1.05f, 2e-3f);

    // Back at rest, the label is laid out at most once more and draws as it did before the pulse.
    play.Flags->SetBool("IsReady", false);
    play.Scene.Frames(3);
    DrawnText back = Drawn(play.Scene);
    EXPECT_LE(play.Label->Layout().Builds(), builds + 1);
    EXPECT_NEAR(back.Width, rest.Width, 1e-3f);
    EXPECT_NEAR(back.TexelsPerPixel, 1.0f, 1e-3f);
}

TEST(UITextRasterScaleTest, ALabelHeldAtANewScaleIsRasterisedAtIt)
{
    // A small step is drawn from the old pictures until the scale holds; a large one at once.
    struct Case
    {
        float Scale;
        bool DrawnSharpAtOnce;
    };
    const Case cases[] = {{1.06f, false}, {0.97f, false}, {2.0f, true}, {0.5f, true}};
    for (const Case& c : cases)
    {
        PulsingLabel label;
        label.Scene.Frames();
        const DrawnText rest = Drawn(label.Scene);
        const int builds = label.Label->Layout().Builds();

        label.Rect->GetTransform().SetLocalScale(glm::vec3(c.Scale, c.Scale, 1.0f));
        label.Scene.Frames();
        DrawnText moved = Drawn(label.Scene);
        // Glyph pictures are whole pixels, so text rasterised again is only about as wide.
        EXPECT_NEAR(moved.Width / rest.Width / c.Scale, 1.0f, c.DrawnSharpAtOnce ? 0.03f : 1e-3f) << c.Scale;
        EXPECT_EQ(std::fabs(moved.TexelsPerPixel - 1.0f) < 1e-3f, c.DrawnSharpAtOnce) << c.Scale;

        label.Scene.Frames(2);
        DrawnText held = Drawn(label.Scene);
        EXPECT_NEAR(held.TexelsPerPixel, 1.0f, 1e-3f) << c.Scale;
        EXPECT_NEAR(held.Width / rest.Width / c.Scale, 1.0f, 0.03f) << c.Scale;
        EXPECT_EQ(label.Label->Layout().Builds(), builds + 1) << c.Scale;
    }
}

} // namespace
