#pragma once
// One character of a baked font: its picture in the atlas and how far it moves the pen, in pixels
// at the font's bake size. A character the font lacks has no picture and advances 0.

#include <glm/vec2.hpp>

namespace Engine
{

struct Glyph
{
    bool Present = false;
    float Advance = 0.0f;
    // Left and top of the picture relative to the pen on the baseline (y up).
    glm::vec2 Bearing{0.0f};
    glm::vec2 Size{0.0f};
    // Atlas coordinates: v = 0 is the atlas's top row.
    glm::vec2 UvMin{0.0f};
    glm::vec2 UvMax{0.0f};
};

} // namespace Engine
