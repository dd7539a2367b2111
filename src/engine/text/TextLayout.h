#pragma once
// A block of text shaped and laid out for drawing: UTF-8 in any script (shaped with HarfBuzz,
// right-to-left runs ordered with FriBiDi, lines broken where ICU allows), optional rich-text tags,
// out come positioned glyph quads in a shared glyph atlas plus caret and selection geometry.

#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class FontLibrary;
class Texture;

// Where lines sit inside the block; Start and End follow the paragraph's direction, so Start is
// the right edge for Arabic or Hebrew.
enum class TextAlign
{
    Start,
    Centre,
    End,
};

struct TextStyle
{
    float PixelSize = 24.0f;
    glm::vec4 Colour{1.0f};
    bool Bold = false;

    bool operator==(const TextStyle&) const = default;
};

struct TextLayoutSettings
{
    // Lines wrap at this width in layout pixels; 0 never wraps (only "\n" starts a line).
    float MaxWidth = 0.0f;
    TextAlign Align = TextAlign::Start;
    // Multiplies the fonts' own line height.
    float LineSpacing = 1.0f;
    // Reads <b>, <color=#rrggbb>, <size=N> and their closing tags; off, tags are plain text.
    bool RichText = false;
    // Device pixels per layout pixel: a canvas drawn at twice its reference size passes 2 so glyphs
    // are rasterised at the size they are seen at. Positions stay in layout pixels.
    float RasterScale = 1.0f;

    bool operator==(const TextLayoutSettings&) const = default;
};

// One glyph ready to draw. Layout coordinates: x to the right, y down, (0, 0) the top-left corner
// of the block.
struct LaidOutGlyph
{
    glm::vec4 Rect{0.0f};   // x, y of the top-left corner, width, height
    glm::vec4 UvRect{0.0f}; // u, v of the top-left corner in the atlas (v = 0 the top row), width, height
    glm::vec4 Colour{1.0f};
    const Texture* Atlas = nullptr;
    uint32_t Cluster = 0; // byte index in the source text of the first character this glyph draws
    uint32_t GlyphId = 0; // the font's glyph number (0: the font's missing-glyph box)
    uint16_t Font = 0;    // which font of the library's chain drew it
    uint16_t Line = 0;
};

struct TextLine
{
    float Top = 0.0f;
    float Height = 0.0f;
    float Baseline = 0.0f; // y of the baseline, from the block's top
    float Left = 0.0f;
    float Width = 0.0f;
    uint32_t Begin = 0; // source byte range of the line's text
    uint32_t End = 0;
    bool RightToLeft = false; // the paragraph's direction
};

// Where a caret stands before the character at a source byte index.
struct CaretPosition
{
    float X = 0.0f;
    float Top = 0.0f;
    float Height = 0.0f;
    uint16_t Line = 0;
};

class TextLayout
{
public:
    // library: the fonts and atlas to use; nullptr uses FontLibrary::Default() at the first Set.
    explicit TextLayout(FontLibrary* library = nullptr);

    // Lays the text out again only when the text, style or settings differ from the last call;
    // returns whether it did.
    bool Set(std::string_view utf8, const TextStyle& style, const TextLayoutSettings& settings = {});

    // Makes room for texts of up to characters bytes and styles rich-text styles, so that laying
    // one out for the first time allocates nothing beyond the glyph pictures it adds to the atlas.
    void Reserve(size_t characters, size_t styles = 8);

    const std::string& Text() const { return m_Text; }
    const TextStyle& Style() const { return m_Style; }
    const TextLayoutSettings& Settings() const { return m_Settings; }

    // The right edge of the rightmost line (its width plus its alignment offset) and the height of
    // all lines, in layout pixels.
    glm::vec2 Size() const { return m_Size; }
    size_t LineCount() const { return m_Lines.size(); }
    const std::vector<TextLine>& Lines() const { return m_Lines; }
    // Visual order, left to right within each line, lines top to bottom.
    const std::vector<LaidOutGlyph>& Glyphs() const { return m_Glyphs; }
    // Baseline of the first line from the block's top (0 for empty text).
    float FirstBaseline() const { return m_Lines.empty() ? 0.0f : m_Lines.front().Baseline; }

    // Caret before the character at sourceIndex (a byte index, clamped; the text's size is the end).
    CaretPosition Caret(size_t sourceIndex) const;
    // The source byte index whose caret is nearest to a point in layout coordinates.
    size_t IndexAt(glm::vec2 point) const;
    // Rectangles (x, y top-left, width, height) covering the characters in [from, to), one or more
    // per line (a line mixing directions can need several); out is cleared first.
    void SelectionRects(size_t from, size_t to, std::vector<glm::vec4>& out) const;

    // The source byte index of every caret stop (character starts and the end), in logical order.
    const std::vector<uint32_t>& CaretStops() const { return m_Stops; }

private:
    // Per caret stop: the caret's x, the character's extent and its line, kept with the glyphs so
    // caret queries need no reshaping.
    struct Stop
    {
        float X = 0.0f;
        float Left = 0.0f;
        float Right = 0.0f;
        uint16_t Line = 0;
    };

    // The working buffers of a build (the shaping buffer and the per-character arrays), kept so
    // laying the same block out again (a clock ticking) allocates nothing. A copy starts its own.
    struct Scratch;
    struct ScratchDeleter
    {
        void operator()(Scratch* scratch) const;
    };
    class ScratchSlot
    {
    public:
        ScratchSlot() = default;
        ScratchSlot(const ScratchSlot&) {}
        ScratchSlot& operator=(const ScratchSlot&) { return *this; }
        ScratchSlot(ScratchSlot&&) noexcept = default;
        ScratchSlot& operator=(ScratchSlot&&) noexcept = default;
        Scratch& Get();

    private:
        std::unique_ptr<Scratch, ScratchDeleter> m_Scratch;
    };

    void Build();
    void Align();

    FontLibrary* m_Library;
    std::string m_Text;
    TextStyle m_Style;
    TextLayoutSettings m_Settings;
    bool m_Valid = false;

    glm::vec2 m_Size{0.0f};
    std::vector<TextLine> m_Lines;
    std::vector<LaidOutGlyph> m_Glyphs;
    std::vector<uint32_t> m_Stops;
    std::vector<Stop> m_StopPlaces;
    ScratchSlot m_Scratch;
};

} // namespace Engine
