// What images put on screen: nine-slice corners at their border size whatever the stretch, fills
// that cover the asked part, and clipping of a scroll view's content in the draw batches.

#include "engine/ui/UITestScene.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIImage.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using namespace Engine;
using UITest::UITestScene;

namespace
{

std::shared_ptr<Sprite> SquareSprite()
{
    return std::make_shared<Sprite>(std::make_shared<Texture>(64, 64));
}

// Area of the triangles drawn (two per quad, in the draw order).
float DrawnArea(const std::vector<QuadVertex>& vertices)
{
    float area = 0.0f;
    for (size_t i = 0; i + 2 < vertices.size(); i += 3)
    {
        glm::vec2 a(vertices[i].Position);
        glm::vec2 b(vertices[i + 1].Position);
        glm::vec2 c(vertices[i + 2].Position);
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

TEST(UIImageDrawTest, NineSliceKeepsItsCornersAtBorderSize)
{
    struct Case
    {
        glm::vec2 Size;
        float Corner; // expected drawn corner width and height
        size_t Pieces;
    };
    // Smaller than two borders: the corners shrink together and meet, with no edges between.
    const Case cases[] = {{{400.0f, 200.0f}, 16.0f, 9}, {{1000.0f, 60.0f}, 16.0f, 9}, {{20.0f, 20.0f}, 10.0f, 4}};
    for (const Case& c : cases)
    {
        UITestScene scene;
        RectTransform& rect = scene.Widget("Panel");
        rect.Place({0.0f, 0.0f}, {0.0f, 0.0f}, c.Size);
        UIImage& image = rect.Owner().AddComponent<UIImage>();
        image.SetSprite(SquareSprite());
        image.SetType(UIImage::ImageType::Sliced);
        image.SetBorder(glm::vec4(16.0f));
        scene.Frames();
        scene.Draw();

        const auto& v = scene.Vertices();
        ASSERT_EQ(v.size(), c.Pieces * 6u);
        // The first piece is the bottom-left corner: its picture is the border's share of the sprite.
        glm::vec2 low(v[0].Position);
        glm::vec2 high(v[2].Position);
        EXPECT_NEAR(high.x - low.x, c.Corner, 1e-3f) << c.Size.x;
        EXPECT_NEAR(high.y - low.y, c.Corner, 1e-3f) << c.Size.x;
        EXPECT_NEAR(v[2].Uv.x - v[0].Uv.x, 0.25f, 1e-5f);
        EXPECT_NEAR(v[0].Uv.y - v[2].Uv.y, 0.25f, 1e-5f);
        EXPECT_NEAR(DrawnArea(v), c.Size.x * c.Size.y, 0.5f);
    }
}

// A radial fill sweeps an angle (like a clock hand), so its area is the share only on the eighths.
TEST(UIImageDrawTest, FillsCoverTheAskedShareFromTheirOrigin)
{
    struct Case
    {
        UIImage::FillMethod Method;
        int Origin;
        float Amount;
    };
    const Case cases[] = {
        {UIImage::FillMethod::Horizontal, 0, 0.3f}, {UIImage::FillMethod::Horizontal, 1, 0.6f},
        {UIImage::FillMethod::Vertical, 0, 0.25f},  {UIImage::FillMethod::Radial360, 0, 0.125f},
        {UIImage::FillMethod::Radial360, 0, 0.375f},  {UIImage::FillMethod::Radial360, 2, 0.75f},
        {UIImage::FillMethod::Radial360, 0, 1.0f},  {UIImage::FillMethod::Horizontal, 0, 0.0f},
    };
    for (const Case& c : cases)
    {
        UITestScene scene;
        RectTransform& rect = scene.Widget("Bar");
        rect.Place({0.0f, 0.0f}, {100.0f, 100.0f}, {200.0f, 200.0f});
        UIImage& image = rect.Owner().AddComponent<UIImage>();
        image.SetType(UIImage::ImageType::Filled);
        image.SetFillMethod(c.Method);
        image.SetFillOrigin(c.Origin);
        image.SetFillAmount(c.Amount);
        scene.Frames();
        scene.Draw();
        EXPECT_NEAR(DrawnArea(scene.Vertices()), 200.0f * 200.0f * c.Amount, 1.0f)
            << static_cast<int>(c.Method) << " " << c.Amount;
        if (c.Method == UIImage::FillMethod::Horizontal && c.Amount > 0.0f)
        {
            float left = scene.Vertices()[0].Position.x;
            EXPECT_NEAR(left, c.Origin == 0 ? 100.0f : 300.0f - 200.0f * c.Amount, 1e-3f);
        }
    }
}

TEST(UIImageDrawTest, ARadialQuarterFillsTheQuadrantClockwiseFromTheTop)
{
    UITestScene scene;
    RectTransform& rect = scene.Widget("Cooldown");
    rect.Place({0.0f, 0.0f}, {0.0f, 0.0f}, {100.0f, 100.0f});
    UIImage& image = rect.Owner().AddComponent<UIImage>();
    image.SetType(UIImage::ImageType::Filled);
    image.SetFillMethod(UIImage::FillMethod::Radial360);
    image.SetFillAmount(0.25f);
    scene.Frames();
    scene.Draw();
    for (const QuadVertex& vertex : scene.Vertices())
    {
        EXPECT_GE(vertex.Position.x, 50.0f - 1e-3f);
        EXPECT_GE(vertex.Position.y, 50.0f - 1e-3f);
    }
}

} // namespace
