#pragma once
// A vector picture from an SVG file in content ("UI/Coin" from UI/Coin.svg), rasterised with
// librsvg into a texture at each pixel size it is drawn at (kept per size), on the CPU so headless
// runs need no GPU. Sprites made from it carry nine-slice borders given in the SVG's own units.

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Asset.h"

#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct _RsvgHandle;

namespace Engine
{

class Resources;

class SvgImage : public Asset
{
public:
    ~SvgImage() override;

    // The picture in a file, or nullptr with what is wrong in problem.
    static std::unique_ptr<SvgImage> Load(const std::filesystem::path& file, std::string& problem);
    static std::unique_ptr<SvgImage> FromText(std::string_view svg, std::string& problem);
    // The picture registered at path; a missing one is appended to errors as "<path>.svg: missing".
    static SvgImage* Require(const Resources& resources, std::string_view path, std::vector<std::string>& errors);

    // Width and height in the SVG's units (its width and height, else its view box).
    glm::vec2 Size() const { return m_Size; }
    // The whole picture fitted into width x height pixels (aspect kept, centred), transparent
    // around it; the same size gives the same texture.
    std::shared_ptr<Texture> Rasterise(int width, int height);
    // At a pixel height, the width following the picture's aspect.
    std::shared_ptr<Texture> RasteriseHeight(int height);
    // A sprite of the whole picture rasterised at scale pixels per SVG unit; border: left, bottom,
    // right, top in SVG units (the sprite holds them in its pixels), for nine-slice stretching.
    Sprite MakeSprite(float scale, const glm::vec4& border = glm::vec4(0.0f), float pixelsPerUnit = 100.0f);

private:
    SvgImage() = default;

    _RsvgHandle* m_Handle = nullptr;
    glm::vec2 m_Size{0.0f};
    std::map<std::pair<int, int>, std::shared_ptr<Texture>> m_Textures;
};

} // namespace Engine
