#pragma once
// A TrueType font rasterised with FreeType into one atlas texture, glyph by glyph as text needs
// them, with the advance of every character. Labels, chat bubbles and the HUD measure and draw
// text with it; without a font file it falls back to plain blocks so text still takes up room.

#include "engine/render/Glyph.h"
#include "engine/render/Texture.h"
#include "engine/resources/Asset.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine
{

class Font : public Asset
{
public:
    // Pixel size the atlas is baked at; other sizes scale it.
    static constexpr float BakeSize = 48.0f;
    static constexpr const char* DefaultPath = "Fonts/Default";

    // Opens the file; an empty or unreadable path gives the block fallback with the reason in problem.
    Font(const std::string& file, std::string& problem);
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The current runtime's default font (DejaVu Sans, or $MS_FONT), registered under DefaultPath on
    // first use.
    static Font& Default();
    // The first system font file found, or empty.
    static std::string FindSystemFont();
    // Reads one character from UTF-8 at index and moves index past it (bad bytes read as U+FFFD).
    static char32_t DecodeUtf8(std::string_view text, size_t& index);

    bool IsFallback() const { return m_Face == nullptr; }
    // The glyph of a character, baked into the atlas on first use.
    const Glyph& Find(char32_t character);
    // Pen advance in pixels at pixelSize; 0 for a character the font cannot draw.
    float Advance(char32_t character, float pixelSize) { return Find(character).Advance * pixelSize / BakeSize; }
    float LineHeight(float pixelSize) const { return m_LineHeight * pixelSize / BakeSize; }
    float Ascender(float pixelSize) const { return m_Ascender * pixelSize / BakeSize; }
    // Width of the widest line and height of all lines ("\n" separates lines), in pixels, as labels
    // and the HUD draw the text: shaped with the runtime's font chain (this face's own advances
    // only when no runtime exists), so a backing sized by it fits the drawn name in any script.
    glm::vec2 Measure(std::string_view text, float pixelSize);
    const std::shared_ptr<Texture>& Atlas() const { return m_Atlas; }

    // Calls place(glyph, pen, scale) for every visible character; pen is the glyph's origin on its
    // baseline in pixels at pixelSize, the first line's baseline at y = 0 and later lines below.
    // Lines are aligned by alignment: 0 left, 0.5 centred, 1 right of x = 0.
    template <class Place> void Layout(std::string_view text, float pixelSize, float alignment, Place&& place);

private:
    bool Bake(char32_t character, Glyph& glyph);
    float LineWidth(std::string_view text, size_t start, float pixelSize);

    void* m_Library = nullptr; // FT_Library
    void* m_Face = nullptr;    // FT_Face
    std::shared_ptr<Texture> m_Atlas;
    std::unordered_map<char32_t, Glyph> m_Glyphs;
    float m_LineHeight = BakeSize * 1.2f;
    float m_Ascender = BakeSize * 0.8f;
    int m_PenX = 4;
    int m_PenY = 4;
    int m_RowHeight = 0;
};

template <class Place> void Font::Layout(std::string_view text, float pixelSize, float alignment, Place&& place)
{
    float scale = pixelSize / BakeSize;
    float y = 0.0f;
    size_t index = 0;
    float x = -alignment * LineWidth(text, 0, pixelSize);
    while (index < text.size())
    {
        char32_t character = DecodeUtf8(text, index);
        if (character == U'\n')
        {
            y -= LineHeight(pixelSize);
            x = -alignment * LineWidth(text, index, pixelSize);
            continue;
        }
        const Glyph& glyph = Find(character);
        if (glyph.Present)
        {
            place(glyph, glm::vec2(x, y), scale);
        }
        x += glyph.Advance * scale;
    }
}

} // namespace Engine
