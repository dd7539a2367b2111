#pragma once
// Draws each catalogue skin's own model into a small picture for the shop: off screen, once a window
// exists (headless there is nothing to draw with), kept in memory as the skin's icon.

#include <cstdint>
#include <string>
#include <vector>

namespace Framework::Skins
{

class SkinData;

class SkinIconPainter
{
public:
    static constexpr int IconSize = 128;
    // A layer nothing else of the game uses: the studio's camera sees only the model.
    static constexpr int StudioLayer = 31;

    struct Picture
    {
        SkinData* Skin = nullptr;
        int Width = 0;
        int Height = 0;
        std::vector<uint8_t> Rgba; // first row at the top
    };

    // One picture per skin of the catalogue; empty when headless.
    static std::vector<Picture> Paint(int size = IconSize);
    // Paints every skin and gives it its icon; how many got one.
    static int PaintIcons(int size = IconSize);
    // Paints every skin and writes <dir>/<Name>.png; false with the problem when nothing could be
    // drawn or a file could not be written.
    static bool WritePngs(const std::string& dir, int size, std::string& problem);
};

} // namespace Framework::Skins
