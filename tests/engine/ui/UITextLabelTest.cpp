// Labels: alignment inside the rectangle, wrapping at its width, a colour tag's run keeping its
// colour, and a layout built once and reused until the text or the width changes.

#include "engine/ui/UITestScene.h"

#include "engine/ui/UIText.h"

#include <gtest/gtest.h>

using namespace Engine;
using UITest::UITestScene;

namespace
{

// A label of text in a rectangle placed from the screen's bottom-left corner.
UIText& AddLabel(UITestScene& scene, const glm::vec2& position, const glm::vec2& size, const std::string& text)
{
    RectTransform& rect = scene.Widget("Label");
    rect.Place({0.0f, 0.0f}, position, size);
    UIText& label = rect.Owner().AddComponent<UIText>();
    label.SetText(text);
    return label;
}

// Left and right edges of what the label draws, in screen pixels.
glm::vec2 DrawnSpan(UITestScene& scene)
{
    scene.Draw();
    // The ends start inverted so that the first vertex sets both. If nothing is drawn they stay
    // that way, and the width computed from them is negative.
    glm::vec2 span(1e9f, -1e9f);
    for (const QuadVertex& vertex : scene.Vertices())
    {
        span.x = std::min(span.x, vertex.Position.x);
        span.y = std::max(span.y, vertex.Position.x);
    }
    return span;
}

TEST(UITextLabelTest, AlignmentPlacesTheLineInsideTheRectangle)
{
    struct Case
    {
        TextAnchor Alignment;
        // Share of the spare width expected to the left of the text. With 700 px spare, a centred
        // line starts 350 px in.
        float Fraction;
    };
    const Case cases[] = {
        {TextAnchor::MiddleLeft, 0.0f}, {TextAnchor::MiddleCenter, 0.5f}, {TextAnchor::UpperRight, 1.0f}};
    for (const Case& c : cases)
    {
        UITestScene scene;
        UIText& label = AddLabel(scene, {100.0f, 100.0f}, {800.0f, 100.0f}, "Coins");
        label.SetFontSize(40.0f);
        label.SetAlignment(c.Alignment);
        scene.Frames();
        glm::vec2 span = DrawnSpan(scene);
        float width = span.y - span.x;
        float spare = 800.0f - width;
        // The tolerance allows for drawn glyph edges not matching the measured line exactly.
        EXPECT_NEAR(span.x - 100.0f, spare * c.Fraction, 6.0f) << c.Fraction;
    }
}

TEST(UITextLabelTest, TextWrapsAtTheRectangleWidthAndIsLaidOutOnlyWhenItChanges)
{
    UITestScene scene;
    UIText& label = AddLabel(scene, {0.0f, 0.0f}, {1200.0f, 400.0f}, "The lava rises for thirty seconds: climb to the summit");
    label.SetFontSize(40.0f);
    scene.Frames();
    const UITextLayout& layout = label.Layout();
    EXPECT_EQ(layout.Shaped().LineCount(), 1u);
    // The count is kept to show that ten more frames and a draw, with nothing changed, reuse the
    // same layout.
    int builds = layout.Builds();
    scene.Frames(10);
    scene.Draw();
    EXPECT_EQ(label.Layout().Builds(), builds);

    label.GetComponent<RectTransform>()->SetSizeDelta({300.0f, 400.0f});
    scene.Frames();
    EXPECT_GE(label.Layout().Shaped().LineCount(), 3u);
    EXPECT_LE(label.Layout().Size().x, 300.0f);
    // Exactly one more build, although the layout has been asked for several times since the
    // resize.
    EXPECT_EQ(label.Layout().Builds(), builds + 1);
}

TEST(UITextLabelTest, TruncatingDropsTheLinesThatDoNotFitWhole)
{
    UITestScene scene;
    // The line breaks are explicit and the rectangle is wide, so the four lines do not depend on
    // wrapping.
    UIText& label = AddLabel(scene, {0.0f, 100.0f}, {800.0f, 100.0f}, "one\ntwo\nthree\nfour");
    label.SetFontSize(40.0f);
    scene.Frames();
    const std::vector<TextLine>& lines = label.Layout().Shaped().Lines();
    ASSERT_EQ(lines.size(), 4u);
    size_t fitting = 0;
    // Tops are measured downwards from the start of the text, so a line fits whole when its top
    // plus its height stays within the 100 px rectangle.
    while (fitting < lines.size() && lines[fitting].Top + lines[fitting].Height <= 100.0f)
    {
        ++fitting;
    }
    // At least one line must fit and at least one must not, or the comparison below would prove
    // nothing.
    ASSERT_GE(fitting, 1u);
    ASSERT_LT(fitting, 4u);
    scene.Draw();
    // Saved as a number because the next draw refills the same buffer.
    size_t overflowing = scene.Vertices().size();
    label.SetVerticalOverflow(UIText::Overflow::Truncate);
    // No frame runs in between, so the new overflow mode must take effect in the draw itself.
    scene.Draw();
    EXPECT_LT(scene.Vertices().size(), overflowing);
    for (const QuadVertex& vertex : scene.Vertices())
    {
        EXPECT_GE(vertex.Position.y, 100.0f - 12.0f); // descenders of the last whole line only
    }
}

TEST(UITextLabelTest, AColourTagKeepsItsColourAndTheRestTakesTheLabels)
{
    UITestScene scene;
    UIText& label = AddLabel(scene, {0.0f, 0.0f}, {800.0f, 100.0f}, "ab<color=#FF0000>cd</color>");
    label.SetColour({0.0f, 1.0f, 0.0f, 0.5f});
    scene.Frames();
    scene.Draw();
    const auto& vertices = scene.Vertices();
    // Only the four letters produce geometry, six vertices each; the tags themselves draw nothing.
    ASSERT_EQ(vertices.size(), 4u * 6u);
    EXPECT_EQ(vertices[0].Colour, glm::vec4(0.0f, 1.0f, 0.0f, 0.5f));
    // The tag replaces the red, green and blue, but the label's alpha of 0.5 still applies, so
    // fading a label also fades its tagged runs.
    EXPECT_EQ(vertices.back().Colour, glm::vec4(1.0f, 0.0f, 0.0f, 0.5f));
}

} // namespace
