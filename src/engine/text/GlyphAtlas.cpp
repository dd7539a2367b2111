/*
 * Packs glyph coverage into square textures, left to right in rows, opening a new page when a row
 * no longer fits below the last. The pen and row height describe the newest page only; earlier
 * pages are never written again by Add. The constructor opens the first page and reserves a solid
 * block in its corner.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>

namespace Engine
{

namespace
{

// The empty texel between neighbours keeps linear filtering from drawing in the edge of the next
// glyph.
constexpr int Padding = 1;

} // namespace

GlyphAtlas::GlyphAtlas()
{
    NewPage();
    // A 4 x 4 solid corner; sampling its middle stays inside it under linear filtering.
    std::vector<uint8_t>& pixels = m_Pages.front()->EditPixels();
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            pixels[(static_cast<size_t>(y) * PageSize + static_cast<size_t>(x)) * 4 + 3] = 255;
        }
    }
    m_SolidUv = glm::vec4(1.5f / PageSize, 1.5f / PageSize, 1.0f / PageSize, 1.0f / PageSize);
    // The first glyph starts at x = 5, to the right of the solid block and one empty column.
    m_PenX = 4 + Padding;
}

void GlyphAtlas::NewPage()
{
    // White everywhere, coverage in alpha, so the vertex colour tints the glyph.
    auto page = std::make_shared<Texture>(PageSize, PageSize);
    std::vector<uint8_t>& pixels = page->EditPixels();
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
        pixels[i + 3] = 0;
    }
    page->SetWrap(TextureWrap::Clamp);
    page->MarkChanged();
    m_Pages.push_back(std::move(page));
    m_PenX = Padding;
    m_PenY = Padding;
    m_RowHeight = 0;
}

AtlasGlyph GlyphAtlas::Add(const uint8_t* coverage, int width, int height, int pitch, glm::vec2 bearing)
{
    AtlasGlyph glyph;
    glyph.Bearing = bearing;
    // Leaves Page null and does not touch coverage, which may be null for a space.
    if (width <= 0 || height <= 0)
    {
        return glyph;
    }
    // A glyph bigger than a page is cut to it rather than lost.
    width = std::min(width, PageSize - 2 * Padding);
    // The limit is 1022: 1 + 1022 + 1 fills 1024 exactly, so whatever is left always fits on a new
    // page.
    height = std::min(height, PageSize - 2 * Padding);
    // At width 20, a pen at 1003 still fits (1024) and one at 1004 wraps. After a row 18 high at y
    // = 1, the next starts at 20.
    if (m_PenX + width + Padding > PageSize)
    {
        m_PenX = Padding;
        m_PenY += m_RowHeight + Padding;
        m_RowHeight = 0;
    }
    // Checked after the wrap, which may have moved the pen down.
    if (m_PenY + height + Padding > PageSize)
    {
        NewPage();
    }
    Texture& page = *m_Pages.back();
    std::vector<uint8_t>& pixels = page.EditPixels();
    for (int y = 0; y < height; ++y)
    {
        const uint8_t* row = coverage + static_cast<ptrdiff_t>(y) * pitch;
        // The + 3 points at the alpha byte; the loop then steps four bytes a pixel and leaves the
        // white colour alone.
        uint8_t* out = pixels.data() + (static_cast<size_t>(m_PenY + y) * PageSize + static_cast<size_t>(m_PenX)) * 4 + 3;
        for (int x = 0; x < width; ++x)
        {
            out[static_cast<size_t>(x) * 4] = row[x];
        }
    }
    page.MarkChanged();
    // Pages are held by pointer, so this address survives growth of m_Pages, but not the atlas
    // itself.
    glyph.Page = &page;
    glyph.Size = glm::vec2(static_cast<float>(width), static_cast<float>(height));
    glyph.UvRect = glm::vec4(static_cast<float>(m_PenX), static_cast<float>(m_PenY), glyph.Size) / static_cast<float>(PageSize);
    m_PenX += width + Padding;
    m_RowHeight = std::max(m_RowHeight, height);
    return glyph;
}

} // namespace Engine
