/*
 * Turns SVG pictures, looked up by path, into sprites and applies them to UI images. Border
 * decides how a picture is treated: one listed in Sliced stretches between fixed edges, while the
 * rest are drawn whole with their aspect kept. Dress combines the lookup, the scale and the image
 * settings, and falls back to a plain colour when the picture cannot be loaded.
 */
#include "framework/UI/Layout/UIArt.h"

#include "engine/render/Sprite.h"
#include "engine/render/SvgImage.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIImage.h"

#include <array>

namespace Framework::UI
{
namespace
{
// A picture is stretched only if it has an entry here; without one, Border returns zero and Dress
// draws it whole.
struct SlicedPicture
{
    std::string_view Path;
    glm::vec4 Border; // left, bottom, right, top in SVG units
};

// The stretching pictures' borders keep their rounded corners, lips and shades out of the middle.
constexpr std::array<SlicedPicture, 8> Sliced{{
    {"UI/Panel", {28.0f, 32.0f, 28.0f, 28.0f}},
    {"UI/PanelDark", {28.0f, 32.0f, 28.0f, 28.0f}},
    {"UI/ButtonPrimary", {24.0f, 32.0f, 24.0f, 24.0f}},
    {"UI/ButtonSecondary", {24.0f, 32.0f, 24.0f, 24.0f}},
    {"UI/ButtonRound", {31.0f, 33.0f, 31.0f, 29.0f}},
    {"UI/BarFrame", {16.0f, 15.0f, 16.0f, 15.0f}},
    {"UI/BarFill", {16.0f, 15.0f, 16.0f, 15.0f}},
    {"UI/Toast", {24.0f, 23.0f, 24.0f, 23.0f}},
}};

// This list only feeds Pictures(); Sprite and Dress do not consult it. The count must follow the
// entries: too small fails to compile, too large leaves empty paths at the end.
constexpr std::array<std::string_view, 40> Drawn{
    "UI/Coin",          "UI/Logo",           "UI/Trophy",          "UI/Skull",
    "UI/Panel",         "UI/PanelDark",      "UI/ButtonPrimary",   "UI/ButtonSecondary",
    "UI/ButtonRound",   "UI/BarFrame",       "UI/BarFill",         "UI/Toast",
    "UI/Icons/Play",    "UI/Icons/Exit",     "UI/Icons/Restart",   "UI/Icons/Next",
    "UI/Icons/Close",   "UI/Icons/NoConnection", "UI/Icons/Pause", "UI/Icons/Back",
    "UI/Touch/StickBase", "UI/Touch/StickKnob", "UI/Touch/Jump",   "UI/Touch/Crouch",
    "UI/Touch/Sprint",  "UI/Touch/Push",     "UI/Touch/Camera",    "UI/CoinStack",
    "UI/Icons/Lava", "UI/Icons/Disc", "UI/Icons/Arrow", "UI/Icons/Marker", "UI/Touch/Interact", "UI/PowerUps/Bat",
    "UI/PowerUps/Booster", "UI/PowerUps/FishingRod", "UI/PowerUps/Freezing", "UI/PowerUps/Invisibility",
    "UI/PowerUps/Lightning", "UI/PowerUps/Shield",
};

constexpr float WholePictureScale = 4.0f;

Engine::SvgImage* Find(std::string_view path)
{
    return Engine::Runtime::Current().GetResources().Load<Engine::SvgImage>(path);
}
} // namespace

std::span<const std::string_view> UIArt::Pictures()
{
    // The span stays valid for the whole run because the array is static.
    return Drawn;
}

glm::vec4 UIArt::Border(std::string_view path)
{
    for (const SlicedPicture& picture : Sliced)
    {
        if (picture.Path == path)
        {
            return picture.Border;
        }
    }
    return glm::vec4(0.0f);
}

std::shared_ptr<Engine::Sprite> UIArt::Sprite(std::string_view path, float scale)
{
    Engine::SvgImage* image = Find(path);
    if (!image)
    {
        return nullptr;
    }
    // Each call makes a new sprite and nothing is cached here, so a caller that needs it
    // repeatedly should keep the result.
    return std::make_shared<Engine::Sprite>(image->MakeSprite(scale, Border(path)));
}

std::shared_ptr<Engine::Texture> UIArt::Gradient(const glm::vec4& top, const glm::vec4& bottom)
{
    constexpr int Rows = 64;
    // One pixel of width is enough, since the colour changes only from row to row.
    auto texture = std::make_shared<Engine::Texture>(1, Rows);
    for (int row = 0; row < Rows; ++row)
    {
        // Dividing by Rows - 1 lets both ends reach their exact colours: row 0 gives 0 for the top
        // colour and row 63 gives 63 / 63 = 1 for the bottom one.
        const float t = static_cast<float>(row) / static_cast<float>(Rows - 1);
        texture->SetPixel(0, row, top + (bottom - top) * t);
    }
    // Keeps filtering at the top and bottom edges from blending in the colour of the opposite
    // edge.
    texture->SetWrap(Engine::TextureWrap::Clamp);
    return texture;
}

void UIArt::Dress(Engine::UIImage& image, std::string_view path, const glm::vec4& fallback, float cornerScale)
{
    const glm::vec4 border = Border(path);
    // Whole pictures are drawn up to a few times their SVG size: rasterised large, they stay sharp.
    const bool sliced = border != glm::vec4(0.0f);
    std::shared_ptr<Engine::Sprite> sprite = Sprite(path, sliced ? cornerScale : WholePictureScale);
    if (!sprite)
    {
        // Only the colour changes here; any sprite, type or border already on the image stays.
        image.SetColour(fallback);
        return;
    }
    // Replaces a fallback colour from an earlier call, which would otherwise tint the picture.
    image.SetColour(White);
    image.SetSprite(std::move(sprite));
    if (sliced)
    {
        image.SetType(Engine::UIImage::ImageType::Sliced);
        // Borders are listed in SVG units, so they are scaled by the same factor as the sprite. At
        // a cornerScale of 0.5, the UI/ButtonPrimary border of 24, 32, 24, 24 becomes 12, 16, 12,
        // 12.
        image.SetBorder(border * cornerScale);
    }
    else
    {
        image.SetPreserveAspect(true);
    }
}

} // namespace Framework::UI
