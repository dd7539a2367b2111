#pragma once
// Pictures of glyphs rasterised at the pixel size they are drawn at, packed on shelves into pages
// of one shared texture size; a full page starts another, so places handed out stay valid.

#include "engine/render/Texture.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

namespace Engine
{

struct AtlasGlyph
{
    const Texture* Page = nullptr; // nullptr: nothing to draw (a space)
    glm::vec4 UvRect{0.0f};        // u, v of the top-left corner, width, height
    glm::vec2 Bearing{0.0f};       // left and top of the picture from the pen on the baseline, y up
    glm::vec2 Size{0.0f};          // in device pixels
};

class GlyphAtlas
{
public:
    static constexpr int PageSize = 1024;

    GlyphAtlas();

    // Copies an 8-bit coverage bitmap (rows of pitch bytes) into a page.
    AtlasGlyph Add(const uint8_t* coverage, int width, int height, int pitch, glm::vec2 bearing);
    // A solid block in the first page, for text drawn without any font.
    const glm::vec4& SolidUv() const { return m_SolidUv; }
    const Texture& FirstPage() const { return *m_Pages.front(); }
    size_t PageCount() const { return m_Pages.size(); }
    const Texture& Page(size_t index) const { return *m_Pages[index]; }

private:
    void NewPage();

    std::vector<std::shared_ptr<Texture>> m_Pages;
    glm::vec4 m_SolidUv{0.0f};
    int m_PenX = 0;
    int m_PenY = 0;
    int m_RowHeight = 0;
};

} // namespace Engine
