/*
 * Rasterises characters into one atlas and measures text with their advances. Find is the centre:
 * it returns a cached glyph, or has Bake render the character and pack it into the atlas, and
 * caches the outcome either way. LineWidth decodes UTF-8 and sums advances obtained through Find,
 * so even measuring can add glyphs to the atlas. Without a FreeType face, Find makes up block
 * glyphs that point at a solid corner of the atlas. Metrics are kept at BakeSize and scaled to the
 * size asked for.
 */
#include "engine/render/Font.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace Engine
{

namespace
{

constexpr int AtlasSize = 1024;
constexpr int Padding = 2;

FT_Face FaceOf(void* face)
{
    return static_cast<FT_Face>(face);
}

} // namespace

// The atlas and its solid block are ready before anything can fail, so each early return still
// leaves a font that can draw blocks.
Font::Font(const std::string& file, std::string& problem) : m_Atlas(std::make_shared<Texture>(AtlasSize, AtlasSize))
{
    // White everywhere, coverage in alpha; a solid block in the corner draws fallback glyphs.
    std::vector<uint8_t>& pixels = m_Atlas->EditPixels();
    for (size_t i = 3; i < pixels.size(); i += 4)
    {
        pixels[i] = 0;
    }
    for (int y = 0; y < 2; ++y)
    {
        for (int x = 0; x < 2; ++x)
        {
            pixels[(static_cast<size_t>(y) * AtlasSize + static_cast<size_t>(x)) * 4 + 3] = 255;
        }
    }
    m_Atlas->SetWrap(TextureWrap::Clamp);
    m_Atlas->MarkChanged();

    FT_Library library = nullptr;
    if (file.empty())
    {
        problem = "no font file found";
        return;
    }
    if (FT_Init_FreeType(&library) != 0)
    {
        problem = "FreeType did not start";
        return;
    }
    // Stored before the face is opened, so the destructor releases the library even when opening
    // fails.
    m_Library = library;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face) != 0)
    {
        problem = "cannot open font " + file;
        return;
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(BakeSize));
    // Must be set before the Find calls below, which would otherwise cache block glyphs for these
    // characters.
    m_Face = face;
    // FreeType gives these metrics in 64ths of a pixel: 3584 means 56 pixels.
    m_LineHeight = static_cast<float>(face->size->metrics.height) / 64.0f;
    m_Ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    // Printable ASCII up front so the first frames do not re-upload the atlas for every letter.
    for (char32_t c = 32; c < 127; ++c)
    {
        Find(c);
    }
}

Font::~Font()
{
    if (m_Face)
    {
        // The face goes first, because closing the library also destroys the faces that belong to
        // it.
        FT_Done_Face(FaceOf(m_Face));
    }
    if (m_Library)
    {
        FT_Done_FreeType(static_cast<FT_Library>(m_Library));
    }
}

std::string Font::FindSystemFont()
{
    if (const char* configured = std::getenv("MS_FONT"))
    {
        if (std::filesystem::exists(configured))
        {
            return configured;
        }
    }
    static constexpr const char* Candidates[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
        "/usr/share/fonts/truetype/freefont/FreeSans.ttf",
    };
    for (const char* candidate : Candidates)
    {
        std::error_code error;
        // The overload with an error code reports failure as false instead of throwing, so the
        // search moves on to the next candidate.
        if (std::filesystem::exists(candidate, error))
        {
            return candidate;
        }
    }
    return {};
}

Font& Font::Default()
{
    Resources& resources = Runtime::Current().GetResources();
    if (Font* font = resources.Load<Font>(DefaultPath))
    {
        return *font;
    }
    std::string problem;
    auto font = std::make_unique<Font>(FindSystemFont(), problem);
    if (font->IsFallback())
    {
        Log::Warning("Text: " + problem + " (install fonts-dejavu-core); drawing text as blocks");
    }
    // Taken before the pointer is moved into the resources; the move changes the owner, not the
    // font's address.
    Font& result = *font;
    resources.Register(DefaultPath, std::move(font));
    return result;
}

// The index must be below text.size(). Each path moves it forward by at least one byte, so loops
// over bad text still end.
char32_t Font::DecodeUtf8(std::string_view text, size_t& index)
{
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(index);
    if (lead < 0x80)
    {
        ++index;
        return lead;
    }
    // The lead byte's top bits tell how many bytes follow; -1 marks a stray continuation byte or
    // an invalid lead.
    int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || index + static_cast<size_t>(extra) >= text.size())
    {
        ++index;
        return U'\uFFFD';
    }
    // Keeps the lead's payload bits. For C3 A9, extra is 1 and the mask 0x1F leaves 3; the loop
    // then makes (3 << 6) | 0x29 = 0xE9, which is é.
    char32_t value = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i)
    {
        unsigned char next = byte(index + static_cast<size_t>(i));
        if ((next & 0xC0) != 0x80)
        {
            // Stops at the offending byte without consuming it, so C3 followed by A reads as
            // U+FFFD and then A.
            index += static_cast<size_t>(i);
            return U'\uFFFD';
        }
        value = (value << 6) | (next & 0x3F);
    }
    index += static_cast<size_t>(extra) + 1;
    return value;
}

const Glyph& Font::Find(char32_t character)
{
    auto found = m_Glyphs.find(character);
    if (found != m_Glyphs.end())
    {
        return found->second;
    }
    Glyph glyph;
    if (!m_Face)
    {
        // Control characters keep the empty glyph, while a space gets an advance but nothing to
        // draw.
        if (character >= 32 && character != 127)
        {
            glyph.Present = character != U' ';
            glyph.Advance = BakeSize * 0.55f;
            glyph.Bearing = glm::vec2(BakeSize * 0.05f, BakeSize * 0.65f);
            glyph.Size = glm::vec2(BakeSize * 0.45f, BakeSize * 0.65f);
            // From the centre of texel 0 to the centre of texel 1, so filtering stays inside the 2
            // x 2 solid block.
            glyph.UvMin = glm::vec2(0.5f / AtlasSize);
            glyph.UvMax = glm::vec2(1.5f / AtlasSize);
        }
    }
    else if (!Bake(character, glyph))
    {
        // Clears anything half filled in; the blank glyph is cached too, so the character is not
        // tried again.
        glyph = Glyph{};
    }
    // References to unordered_map elements survive later insertions, so callers may keep this one
    // while other characters are baked.
    return m_Glyphs.emplace(character, glyph).first->second;
}

bool Font::Bake(char32_t character, Glyph& glyph)
{
    FT_Face face = FaceOf(m_Face);
    FT_UInt index = FT_Get_Char_Index(face, character);
    // Index 0 is FreeType's answer for a character the face does not have.
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0)
    {
        return false;
    }
    FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.Advance = static_cast<float>(slot->advance.x) / 64.0f;
    int width = static_cast<int>(bitmap.width);
    int height = static_cast<int>(bitmap.rows);
    if (width == 0 || height == 0)
    {
        return true; // a space: advance only
    }
    // Glyphs fill rows from left to right. At pen x 1000 a glyph 30 wide needs 1032 of 1024
    // texels, so it starts a new row, below the tallest glyph of the current one.
    if (m_PenX + width + Padding > AtlasSize)
    {
        m_PenX = Padding;
        m_PenY += m_RowHeight + Padding;
        m_RowHeight = 0;
    }
    if (m_PenY + height + Padding > AtlasSize)
    {
        return true; // atlas full: the character still takes its room
    }
    std::vector<uint8_t>& pixels = m_Atlas->EditPixels();
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            // Rows are pitch bytes apart, which may be more than the width because of padding.
            uint8_t coverage = bitmap.buffer[y * bitmap.pitch + x];
            pixels[(static_cast<size_t>(m_PenY + y) * AtlasSize + static_cast<size_t>(m_PenX + x)) * 4 + 3] = coverage;
        }
    }
    m_Atlas->MarkChanged();
    glyph.Present = true;
    glyph.Bearing = glm::vec2(static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top));
    glyph.Size = glm::vec2(static_cast<float>(width), static_cast<float>(height));
    glyph.UvMin = glm::vec2(static_cast<float>(m_PenX), static_cast<float>(m_PenY)) / static_cast<float>(AtlasSize);
    glyph.UvMax = glm::vec2(static_cast<float>(m_PenX + width), static_cast<float>(m_PenY + height)) / static_cast<float>(AtlasSize);
    m_PenX += width + Padding;
    // The row's tallest glyph decides how far down the next row starts.
    m_RowHeight = std::max(m_RowHeight, height);
    return true;
}

float Font::LineWidth(std::string_view text, size_t start, float pixelSize)
{
    float width = 0.0f;
    size_t index = start;
    while (index < text.size())
    {
        char32_t character = DecodeUtf8(text, index);
        if (character == U'\n')
        {
            break;
        }
        width += Advance(character, pixelSize);
    }
    return width;
}

glm::vec2 Font::Measure(std::string_view text, float pixelSize)
{
    if (Runtime::Exists())
    {
        TextLayout layout;
        layout.Set(text, TextStyle{pixelSize, glm::vec4(1.0f), false});
        return layout.Size();
    }
    // Empty text still measures one line high, and a trailing newline adds a line of width 0.
    float widest = LineWidth(text, 0, pixelSize);
    int lines = 1;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\n')
        {
            ++lines;
            widest = std::max(widest, LineWidth(text, i + 1, pixelSize));
        }
    }
    return glm::vec2(widest, static_cast<float>(lines) * LineHeight(pixelSize));
}

} // namespace Engine
