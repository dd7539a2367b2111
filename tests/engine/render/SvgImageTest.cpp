// SVG pictures: rasterised on the CPU at the asked size with their colours in place, kept per
// size, cut into nine-slice sprites in their own units, and refused by name when broken.

#include "engine/render/SvgImage.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace Engine;

namespace
{

// Left half opaque red, right half blue at half opacity, in a 40 x 20 unit picture.
constexpr const char* TwoHalves =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)"
    R"(<rect x="0" y="0" width="20" height="20" fill="#ff0000"/>)"
    R"(<rect x="20" y="0" width="20" height="20" fill="#0000ff" fill-opacity="0.5"/></svg>)";

TEST(SvgImageTest, RasterisesAtTheAskedSizeWithItsColoursInPlace)
{
    std::string problem;
    std::unique_ptr<SvgImage> image = SvgImage::FromText(TwoHalves, problem);
    ASSERT_TRUE(image) << problem;
    EXPECT_EQ(image->Size(), glm::vec2(40.0f, 20.0f));

    struct Case
    {
        int Width;
        int Height;
    };
    // Twice, once and ten times the picture's own size, all in its 2:1 shape, so the halves stay
    // where they are at every scale.
    for (const Case& c : {Case{80, 40}, Case{40, 20}, Case{400, 200}})
    {
        std::shared_ptr<Texture> texture = image->Rasterise(c.Width, c.Height);
        ASSERT_EQ(texture->Width(), c.Width);
        ASSERT_EQ(texture->Height(), c.Height);
        // Both samples lie in the middle of their half, away from the seam where smoothing could
        // mix the colours: at 80 x 40 the seam is at x = 40 and the samples at 20 and 60.
        glm::vec4 left = texture->GetPixel(c.Width / 4, c.Height / 2);
        glm::vec4 right = texture->GetPixel(c.Width * 3 / 4, c.Height / 2);
        EXPECT_NEAR(left.r, 1.0f, 0.01f) << c.Width;
        EXPECT_NEAR(left.b, 0.0f, 0.01f) << c.Width;
        EXPECT_NEAR(left.a, 1.0f, 0.01f) << c.Width;
        EXPECT_NEAR(right.b, 1.0f, 0.02f) << c.Width << ": straight, not premultiplied";
        EXPECT_NEAR(right.a, 0.5f, 0.02f) << c.Width;
        // Compares pointers, not pixels: asking again for the same size must hand back the very
        // same texture.
        EXPECT_EQ(image->Rasterise(c.Width, c.Height), texture) << "one texture per size";
    }
    // Only the height is given and the width follows the shape: 10 * 40 / 20 = 20.
    EXPECT_EQ(image->RasteriseHeight(10)->Width(), 20);

    // The scale of 2 turns 40 units into 80 pixels. The borders are given in the picture's units
    // and grow with it, so 4 becomes 8 and 3 becomes 6.
    Sprite sprite = image->MakeSprite(2.0f, glm::vec4(4.0f, 3.0f, 4.0f, 3.0f));
    EXPECT_EQ(sprite.GetTexture()->Width(), 80);
    EXPECT_EQ(sprite.Border(), glm::vec4(8.0f, 6.0f, 8.0f, 6.0f)) << "borders follow the drawn scale";
}

TEST(SvgImageTest, ContentPicturesLoadByPathAndBrokenOnesAreNamed)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ms-svg-content";
    // The directory name is fixed, so files left by a run that stopped early would otherwise be
    // loaded too and upset the error count.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "UI");
    // The stream is a temporary that closes at the end of the statement, so the file is fully
    // written before it is loaded.
    std::ofstream(dir / "UI" / "Coin.svg") << TwoHalves;
    std::ofstream(dir / "UI" / "Broken.svg") << "<svg width=\"10\" height=\"10\"><rect";
    std::ofstream(dir / "UI" / "Sizeless.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"5\" height=\"5\"/></svg>";

    Runtime runtime;
    Resources& resources = runtime.GetResources();
    std::vector<std::string> errors;
    // One bad file makes the whole load report failure, yet the good picture beside it is still
    // loaded, as the check on the coin shows.
    EXPECT_FALSE(resources.LoadDirectory(dir, errors));
    ASSERT_EQ(errors.size(), 2u);
    // Finding the text at position 0 makes this a prefix test, leaving the rest of the message
    // free. The checks also fix the order: Broken comes before Sizeless.
    EXPECT_EQ(errors[0].rfind("UI/Broken.svg: not a readable SVG", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("UI/Sizeless.svg: the SVG has no size", 0), 0u) << errors[1];
    EXPECT_FALSE(resources.Contains("UI/Broken"));

    SvgImage* coin = resources.Load<SvgImage>("UI/Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Size(), glm::vec2(40.0f, 20.0f));

    // The two load errors would otherwise still be in the list that is compared whole below.
    errors.clear();
    EXPECT_EQ(SvgImage::Require(resources, "UI/Coin", errors), coin);
    EXPECT_EQ(SvgImage::Require(resources, "UI/Gem", errors), nullptr);
    EXPECT_EQ(errors, std::vector<std::string>{"UI/Gem.svg: missing"});
    std::filesystem::remove_all(dir);
}

} // namespace
