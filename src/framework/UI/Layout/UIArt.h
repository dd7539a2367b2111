#pragma once
// The interface's palette and pictures: the SVG art under content/UI by name, nine-sliced where it
// stretches, and the colours of docs/ui-style.md. A picture the content lacks leaves a plain
// rounded-looking colour in its place, so screens still read in tests that load no art.

#include <glm/vec4.hpp>
#include <memory>
#include <span>
#include <string_view>

namespace Engine
{
class Sprite;
class Texture;
class UIImage;
} // namespace Engine

namespace Framework::UI
{

class UIArt
{
public:
    static constexpr glm::vec4 Navy{0.106f, 0.165f, 0.290f, 1.0f};      // #1B2A4A
    static constexpr glm::vec4 NavyLight{0.180f, 0.247f, 0.400f, 1.0f}; // #2E3F66
    static constexpr glm::vec4 Cream{1.0f, 0.957f, 0.878f, 1.0f};       // #FFF4E0
    static constexpr glm::vec4 Lava{1.0f, 0.420f, 0.102f, 1.0f};        // #FF6B1A
    static constexpr glm::vec4 LavaRed{0.910f, 0.212f, 0.169f, 1.0f};   // #E8362B
    static constexpr glm::vec4 Amber{1.0f, 0.690f, 0.125f, 1.0f};       // #FFB020
    static constexpr glm::vec4 Glow{1.0f, 0.843f, 0.416f, 1.0f};        // #FFD76A
    static constexpr glm::vec4 Sky{0.310f, 0.765f, 0.969f, 1.0f};       // #4FC3F7
    static constexpr glm::vec4 SkyDeep{0.118f, 0.471f, 0.784f, 1.0f};   // #1E78C8
    static constexpr glm::vec4 Gold{1.0f, 0.784f, 0.239f, 1.0f};        // #FFC83D
    static constexpr glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};

    // Every picture the screens draw; start-up refuses content that lacks one.
    static std::span<const std::string_view> Pictures();

    // The picture at path ("UI/Coin") as a sprite, rasterised at scale pixels per SVG unit; none
    // when the content has no such picture.
    static std::shared_ptr<Engine::Sprite> Sprite(std::string_view path, float scale = 1.0f);
    // Puts the picture on image, nine-sliced when the picture stretches, drawn so that its corners
    // keep cornerScale times their size; without the picture, image becomes a flat fallback colour.
    static void Dress(Engine::UIImage& image, std::string_view path, const glm::vec4& fallback,
                      float cornerScale = 1.0f);
    // A vertical blend from top to bottom, to stretch over a backdrop.
    static std::shared_ptr<Engine::Texture> Gradient(const glm::vec4& top, const glm::vec4& bottom);
    // Nine-slice border of a stretching picture in SVG units (left, bottom, right, top); zero for
    // pictures drawn whole.
    static glm::vec4 Border(std::string_view path);
};

} // namespace Framework::UI
