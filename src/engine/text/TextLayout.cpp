/*
 * Turns a UTF-8 string into positioned glyphs, lines and caret stops. Set starts a Build when its
 * input changed; Build strips tags into a list of characters, then takes each stretch between
 * newlines through direction, script, font choice, shaping, wrapping and placement. Inside a
 * paragraph all indices count characters from its start, while results carry byte offsets in the
 * source text. Build places every line from x = 0, and Align must follow exactly once to shift
 * glyphs and stops to their final x. Caret, IndexAt and SelectionRects then read only the stored
 * stops and lines.
 */
#include "engine/text/TextLayout.h"

#include "engine/render/Font.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/RichTextReader.h"

#include <algorithm>
#include <cmath>
#include <fribidi.h>
#include <hb.h>
#include <limits>
#include <unicode/uchar.h>

namespace Engine
{

namespace
{

// A character left after tags and control characters are dropped. Its position in the list
// therefore differs from its byte index, which Source keeps for clusters, line ranges and caret
// stops.
struct Char
{
    char32_t Code = 0;
    uint32_t Source = 0; // byte index in the source text
    uint16_t Style = 0;
};

// A stretch of characters shaped in one go. Begin and End count from the paragraph's start;
// GlyphBegin and GlyphEnd index the paragraph's shaped glyphs.
struct Run
{
    size_t Begin = 0; // character range
    size_t End = 0;
    int Face = -1; // -1: no font at all, drawn as blocks
    uint8_t Level = 0;
    uint16_t Style = 0;
    hb_script_t Script = HB_SCRIPT_COMMON;
    size_t GlyphBegin = 0;
    size_t GlyphEnd = 0;
};

// A glyph as shaping returned it, before lines are known. Advance and Offset are in layout pixels.
struct Shaped
{
    uint32_t Glyph = 0;
    size_t Char = 0; // index of the first character of the glyph's cluster
    float Advance = 0.0f;
    glm::vec2 Offset{0.0f}; // y up
};

// The part of a run that falls on one line, the unit that is put in display order. A run broken
// over two lines gives a piece on each.
struct Piece
{
    size_t Run = 0;
    size_t Begin = 0;
    size_t End = 0;
    uint8_t Level = 0;
};

// Uses Unicode's White_Space property, so no-break and ideographic spaces count too, not just the
// ASCII ones.
bool IsSpace(char32_t code)
{
    return u_isUWhiteSpace(static_cast<UChar32>(code));
}

// True for characters such as digits, punctuation and combining marks, which have no script of
// their own and must join their neighbours' run.
bool InheritsScript(hb_script_t script)
{
    return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

// Reverses, from the highest level down to the lowest odd one, every stretch of pieces at that
// level or above, which puts a line's right-to-left runs in display order.
void ReorderPieces(std::vector<Piece>& pieces)
{
    uint8_t highest = 0;
    // Starting at the largest value makes the loop below run zero times when no piece is
    // right-to-left.
    uint8_t lowestOdd = std::numeric_limits<uint8_t>::max();
    for (const Piece& piece : pieces)
    {
        highest = std::max(highest, piece.Level);
        if (piece.Level % 2 == 1)
        {
            lowestOdd = std::min(lowestOdd, piece.Level);
        }
    }
    // With pieces A B C D at levels 0 1 2 1, level 2 reverses C alone and level 1 reverses B C D,
    // giving A D C B: the right-to-left stretch is flipped while A stays first.
    for (int level = highest; level >= lowestOdd && level > 0; --level)
    {
        size_t i = 0;
        while (i < pieces.size())
        {
            if (pieces[i].Level < level)
            {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < pieces.size() && pieces[end].Level >= level)
            {
                ++end;
            }
            // Only the order of pieces changes. Glyphs inside a right-to-left run already come
            // from HarfBuzz in left-to-right visual order, so they must not be reversed again.
            std::reverse(pieces.begin() + static_cast<ptrdiff_t>(i), pieces.begin() + static_cast<ptrdiff_t>(end));
            i = end;
        }
    }
}

// Fraction of the pixel size a block advances: the block is 0.45 wide and starts 0.05 in, which
// leaves 0.05 free on its right.
constexpr float BlockAdvance = 0.55f;
// Caps the base style's size, the raster scale and the device size glyphs are rasterised at.
constexpr float MaxPixelSize = 1000.0f;

} // namespace

// Owns the HarfBuzz buffer and the arrays Build refills. Clearing or resizing them keeps their
// capacity, which is what lets a later build avoid allocating. Nothing here is a result: the
// contents are meaningful only during a build.
struct TextLayout::Scratch
{
    Scratch() : Buffer(hb_buffer_create()) {}
    ~Scratch() { hb_buffer_destroy(Buffer); }
    // A copy would destroy the same HarfBuzz buffer twice.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    hb_buffer_t* Buffer;
    std::vector<TextStyle> Styles;
    RichTextReader::Stacks Reader;
    std::vector<Char> Chars;
    std::vector<char32_t> Codes;
    std::vector<FriBidiCharType> Types;
    std::vector<FriBidiBracketType> Brackets;
    std::vector<FriBidiLevel> Levels;
    std::vector<hb_script_t> Scripts;
    std::vector<int> Faces;
    std::vector<Run> Runs;
    std::vector<Shaped> ShapedGlyphs;
    std::vector<float> Advances;
    // Non-zero at i when a line may start at character i.
    std::vector<uint8_t> Breakable;
    std::vector<Piece> Pieces;
    // Extents on the line of each character that owns a glyph; NAN for the others.
    std::vector<float> CharLeft;
    std::vector<float> CharRight;
    // Begin and end character of each line of the current paragraph.
    std::vector<std::pair<size_t, size_t>> LineRanges;
};

// Defined here because Scratch is complete only in this file; the header's unique_ptr needs a
// deleter it can name without seeing the type.
void TextLayout::ScratchDeleter::operator()(Scratch* scratch) const
{
    delete scratch;
}

// Creates the buffers on first use, so a layout that is never filled, or a fresh copy of one,
// carries none.
TextLayout::Scratch& TextLayout::ScratchSlot::Get()
{
    if (!m_Scratch)
    {
        m_Scratch.reset(new Scratch());
    }
    return *m_Scratch;
}

TextLayout::TextLayout(FontLibrary* library) : m_Library(library)
{
}

// Only capacity changes here; the current layout and its results stay as they are, though pointers
// into the result vectors may move.
void TextLayout::Reserve(size_t characters, size_t styles)
{
    // Every per-character array holds at most one entry a byte (and one more at the end); runs,
    // pieces and lines at most one a character.
    const size_t count = characters + 1;
    m_Text.reserve(characters);
    m_Lines.reserve(count);
    m_Glyphs.reserve(count);
    m_Stops.reserve(count);
    m_StopPlaces.reserve(count);
    Scratch& scratch = m_Scratch.Get();
    scratch.Styles.reserve(styles);
    scratch.Reader.Reserve(styles);
    scratch.Chars.reserve(count);
    scratch.Codes.reserve(count);
    scratch.Types.reserve(count);
    scratch.Brackets.reserve(count);
    scratch.Levels.reserve(count);
    scratch.Scripts.reserve(count);
    scratch.Faces.reserve(count);
    scratch.Runs.reserve(count);
    scratch.ShapedGlyphs.reserve(count);
    scratch.Advances.reserve(count);
    scratch.Breakable.reserve(count);
    scratch.Pieces.reserve(count);
    scratch.CharLeft.reserve(count);
    scratch.CharRight.reserve(count);
    scratch.LineRanges.reserve(count);
    hb_buffer_pre_allocate(scratch.Buffer, static_cast<unsigned int>(count));
}

// Compares before copying, so an unchanged call costs only the comparison. A NaN in the style or
// settings never equals itself and so causes a rebuild on each call.
bool TextLayout::Set(std::string_view utf8, const TextStyle& style, const TextLayoutSettings& settings)
{
    if (m_Valid && m_Text == utf8 && m_Style == style && m_Settings == settings)
    {
        return false;
    }
    // Build reads the members, not the arguments, so all of them must be stored first.
    m_Text.assign(utf8);
    m_Style = style;
    m_Settings = settings;
    m_Valid = true;
    if (!m_Library)
    {
        m_Library = &FontLibrary::Default();
    }
    Build();
    return true;
}

// Recomputes every result from m_Text, m_Style and m_Settings. Paragraphs are handled one after
// another with the same scratch arrays, and only top, m_Lines, m_Glyphs and the stops carry over
// from one to the next.
void TextLayout::Build()
{
    m_Glyphs.clear();
    m_Lines.clear();
    m_Stops.clear();
    m_StopPlaces.clear();
    m_Size = glm::vec2(0.0f);
    FontLibrary& library = *m_Library;
    // Picture sizes are divided by this later, so zero, negative and non-finite values fall back
    // to 1.
    const float rasterScale = std::isfinite(m_Settings.RasterScale) && m_Settings.RasterScale > 0.0f
                                  ? std::min(m_Settings.RasterScale, MaxPixelSize)
                                  : 1.0f;

    Scratch& scratch = m_Scratch.Get();
    std::vector<TextStyle>& styles = scratch.Styles;
    std::vector<Char>& chars = scratch.Chars;
    chars.clear();
    chars.reserve(m_Text.size());
    {
        // Sizes outside what a glyph page holds, or not numbers at all, are brought inside.
        TextStyle base = m_Style;
        // NaN or infinity gives 24, 0 gives 1 and 5000 gives 1000.
        base.PixelSize = std::isfinite(base.PixelSize) ? std::clamp(base.PixelSize, 1.0f, MaxPixelSize) : 24.0f;
        RichTextReader reader(base, styles, scratch.Reader);
        size_t index = 0;
        while (index < m_Text.size())
        {
            if (m_Settings.RichText && m_Text[index] == '<')
            {
                // A result of 0 means this is no tag, and the '<' falls through to be decoded as
                // an ordinary character.
                if (size_t length = reader.Tag(m_Text, index))
                {
                    index += length;
                    continue;
                }
            }
            Char c;
            // Must be taken before decoding, which moves index on to the next character.
            c.Source = static_cast<uint32_t>(index);
            c.Code = Font::DecodeUtf8(m_Text, index);
            c.Style = reader.Current();
            // Control characters draw nothing (no missing-glyph boxes for a "\r"); a tab is a space.
            if (c.Code == U'\t')
            {
                c.Code = U' ';
            }
            else if ((c.Code < 0x20 && c.Code != U'\n') || (c.Code >= 0x7F && c.Code < 0xA0))
            {
                // A dropped character gets no caret stop. In "a\r\nb" the stops are 0, 2, 3 and 4,
                // so a caret asked for at byte 1 stands at the stop for byte 2.
                continue;
            }
            chars.push_back(c);
        }
    }

    hb_buffer_t* buffer = scratch.Buffer;
    std::vector<char32_t>& codes = scratch.Codes;
    std::vector<FriBidiCharType>& types = scratch.Types;
    std::vector<FriBidiBracketType>& brackets = scratch.Brackets;
    std::vector<FriBidiLevel>& levels = scratch.Levels;
    std::vector<hb_script_t>& scripts = scratch.Scripts;
    std::vector<int>& faces = scratch.Faces;
    std::vector<Run>& runs = scratch.Runs;
    std::vector<Shaped>& shaped = scratch.ShapedGlyphs;
    std::vector<float>& advances = scratch.Advances;
    std::vector<uint8_t>& breakable = scratch.Breakable;
    std::vector<Piece>& pieces = scratch.Pieces;
    std::vector<float>& charLeft = scratch.CharLeft;
    std::vector<float>& charRight = scratch.CharRight;
    std::vector<std::pair<size_t, size_t>>& lineRanges = scratch.LineRanges;
    float top = 0.0f;
    const bool noFonts = library.FaceCount() == 0;

    size_t paragraphBegin = 0;
    // The test is <= so that an empty last paragraph still makes a line: empty text gives one
    // line, and "a\n" gives two.
    while (paragraphBegin <= chars.size())
    {
        size_t paragraphEnd = paragraphBegin;
        while (paragraphEnd < chars.size() && chars[paragraphEnd].Code != U'\n')
        {
            ++paragraphEnd;
        }
        const size_t count = paragraphEnd - paragraphBegin;
        const bool lastParagraph = paragraphEnd >= chars.size();

        // Directions: levels per character, the paragraph's direction from its first strong letter.
        codes.resize(count);
        for (size_t i = 0; i < count; ++i)
        {
            codes[i] = chars[paragraphBegin + i].Code;
        }
        types.resize(count);
        brackets.resize(count);
        levels.assign(count, 0);
        // The neutral start value asks FriBiDi to find the direction itself and write it back. An
        // empty paragraph keeps it and so counts as left-to-right.
        FriBidiParType direction = FRIBIDI_PAR_ON;
        if (count > 0)
        {
            const FriBidiChar* bidiCodes = reinterpret_cast<const FriBidiChar*>(codes.data());
            fribidi_get_bidi_types(bidiCodes, static_cast<FriBidiStrIndex>(count), types.data());
            fribidi_get_bracket_types(bidiCodes, static_cast<FriBidiStrIndex>(count), types.data(), brackets.data());
            // Returns 0 on failure; the levels are then reset so the paragraph is laid out left to
            // right rather than with partly written levels.
            if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), static_cast<FriBidiStrIndex>(count),
                                                    &direction, levels.data()) == 0)
            {
                levels.assign(count, 0);
                direction = FRIBIDI_PAR_LTR;
            }
        }
        const bool rightToLeft = direction == FRIBIDI_PAR_RTL;

        // Scripts, with neutral characters taking their neighbours' script.
        scripts.resize(count);
        hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
        // Stays common until a real script is met, which leaves leading neutral characters for the
        // backward pass.
        hb_script_t last = HB_SCRIPT_COMMON;
        for (size_t i = 0; i < count; ++i)
        {
            hb_script_t script = hb_unicode_script(unicode, codes[i]);
            scripts[i] = InheritsScript(script) ? last : script;
            if (!InheritsScript(script))
            {
                last = script;
            }
        }
        // Going backwards lets leading neutrals take the script after them: in "12 abc" the digits
        // and space become Latin. A paragraph with no script at all becomes Latin from its last
        // character on back.
        for (size_t i = count; i-- > 0;)
        {
            if (InheritsScript(scripts[i]))
            {
                scripts[i] = i + 1 < count ? scripts[i + 1] : HB_SCRIPT_LATIN;
            }
        }

        // Fonts: the first in the chain with the character; neutral characters stay in the font
        // before them when it has them, so a space does not split an Arabic word run.
        faces.resize(count);
        for (size_t i = 0; i < count; ++i)
        {
            if (noFonts)
            {
                faces[i] = -1;
                continue;
            }
            hb_script_t own = hb_unicode_script(unicode, codes[i]);
            // A combining mark stays in the font of its base even when that font lacks it, because
            // a change of font would end the run and shape the two apart. Other neutrals stay only
            // if the font covers them.
            if (i > 0 && InheritsScript(own) && faces[i - 1] >= 0 &&
                (own == HB_SCRIPT_INHERITED || library.Covers(static_cast<size_t>(faces[i - 1]), codes[i])))
            {
                faces[i] = faces[i - 1];
                continue;
            }
            int face = library.FaceFor(codes[i]);
            if (face < 0)
            {
                // A missing space or control character leaves nothing visible, so only other
                // characters are reported.
                if (!IsSpace(codes[i]) && codes[i] >= 0x20)
                {
                    library.ReportMissing(static_cast<uint32_t>(scripts[i]), codes[i]);
                }
                // Font 0 still takes the character, so it keeps a place in the line and a caret
                // stop.
                face = 0;
            }
            faces[i] = face;
        }

        // Runs of one font, level, style and script, each shaped with the whole paragraph as
        // context so joining letters see their neighbours.
        runs.clear();
        shaped.clear();
        for (size_t i = 0; i < count;)
        {
            size_t end = i + 1;
            uint16_t style = chars[paragraphBegin + i].Style;
            // One shaping call takes a single font, size, direction and script, so a change in any
            // of them ends the run. A change of colour alone also does, since it makes a new
            // style.
            while (end < count && faces[end] == faces[i] && levels[end] == levels[i] &&
                   chars[paragraphBegin + end].Style == style && scripts[end] == scripts[i])
            {
                ++end;
            }
            Run run;
            run.Begin = i;
            run.End = end;
            run.Face = faces[i];
            run.Level = static_cast<uint8_t>(levels[i]);
            run.Style = style;
            run.Script = scripts[i];
            run.GlyphBegin = shaped.size();
            const TextStyle& runStyle = styles[style];
            if (run.Face < 0)
            {
                for (size_t c = i; c < end; ++c)
                {
                    // Without fonts each character becomes one entry: at 20 pixels a space
                    // advances 6 and anything else 11.
                    shaped.push_back({0, c, IsSpace(codes[c]) ? runStyle.PixelSize * 0.3f : runStyle.PixelSize * BlockAdvance, {}});
                }
            }
            else
            {
                hb_font_t* font = library.ShapingFont(static_cast<size_t>(run.Face), runStyle.Bold);
                // HarfBuzz works in whole numbers, so sizes are given in 64ths of a pixel (24
                // becomes 1536) and the results are divided by 64 below.
                int scale = static_cast<int>(std::lround(runStyle.PixelSize * 64.0f));
                // Set before each shaping because the font is looked up by face and boldness only,
                // so runs of other sizes may have left their scale on it.
                hb_font_set_scale(font, scale, scale);
                hb_buffer_clear_contents(buffer);
                // Passes the whole paragraph but shapes only i to end. Cluster values therefore
                // count from the paragraph's start, and can be used as character indices without
                // adding i.
                hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(codes.data()), static_cast<int>(count),
                                    static_cast<unsigned>(i), static_cast<int>(end - i));
                hb_buffer_set_direction(buffer, run.Level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
                hb_buffer_set_script(buffer, run.Script);
                hb_buffer_set_language(buffer, hb_language_get_default());
                hb_shape(font, buffer, nullptr, 0);
                unsigned glyphCount = 0;
                hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &glyphCount);
                hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &glyphCount);
                for (unsigned g = 0; g < glyphCount; ++g)
                {
                    shaped.push_back({infos[g].codepoint, infos[g].cluster, static_cast<float>(positions[g].x_advance) / 64.0f,
                                      glm::vec2(static_cast<float>(positions[g].x_offset), static_cast<float>(positions[g].y_offset)) / 64.0f});
                }
            }
            run.GlyphEnd = shaped.size();
            runs.push_back(run);
            i = end;
        }

        // Widths per character (a cluster's width sits on its first character) and the greedy
        // line breaks at the places ICU allows; spaces at a line's end hang past the width.
        advances.assign(count, 0.0f);
        for (const Shaped& glyph : shaped)
        {
            // Later characters of a cluster keep width 0. An empty paragraph has no glyphs, so
            // count - 1 is not evaluated for it.
            advances[std::min(glyph.Char, count - 1)] += glyph.Advance;
        }
        library.Breaker().Find(codes.data(), count, breakable);
        lineRanges.clear();
        {
            size_t lineBegin = 0;
            // Equal to lineBegin while the current line has no place to break.
            size_t lastBreak = 0;
            float width = 0.0f;
            for (size_t i = 0; i < count; ++i)
            {
                if (i > lineBegin && breakable[i])
                {
                    lastBreak = i;
                }
                width += advances[i];
                // A space never triggers a break, so it hangs past the edge. Requiring i >
                // lineBegin puts at least one character on each line, even when it is wider than
                // MaxWidth, and so keeps the loop moving.
                if (m_Settings.MaxWidth > 0.0f && width > m_Settings.MaxWidth && i > lineBegin && !IsSpace(codes[i]))
                {
                    // Without an allowed break the word is split at i. With 10-pixel characters
                    // and a width of 50, "aaa bbb" overflows at index 5 and breaks at 4, so the
                    // new line already holds "bb".
                    size_t at = lastBreak > lineBegin ? lastBreak : i;
                    lineRanges.emplace_back(lineBegin, at);
                    lineBegin = at;
                    lastBreak = at;
                    width = 0.0f;
                    // The characters from the break up to i have moved to the new line, so their
                    // widths count again: 20 in that example.
                    for (size_t c = at; c <= i; ++c)
                    {
                        width += advances[c];
                    }
                }
            }
            // Closes the last line, and gives an empty paragraph its one empty line.
            lineRanges.emplace_back(lineBegin, count);
        }

        // NAN marks a character that has no glyph of its own, such as the second letter of a
        // ligature.
        charLeft.assign(count, NAN);
        charRight.assign(count, NAN);
        for (size_t l = 0; l < lineRanges.size(); ++l)
        {
            auto [lineBegin, lineEnd] = lineRanges[l];
            size_t contentEnd = lineEnd;
            // Trailing spaces are left out of the pieces, so they add nothing to the line's width
            // and do not shift centred or end-aligned text.
            while (contentEnd > lineBegin && IsSpace(codes[contentEnd - 1]))
            {
                --contentEnd;
            }
            pieces.clear();
            for (size_t r = 0; r < runs.size(); ++r)
            {
                size_t from = std::max(runs[r].Begin, lineBegin);
                size_t to = std::min(runs[r].End, contentEnd);
                if (from < to)
                {
                    // Cuts each run to this line's content. Runs are in logical order here;
                    // reordering must wait until lines are known, since it applies within a line.
                    pieces.push_back({r, from, to, runs[r].Level});
                }
            }
            ReorderPieces(pieces);

            TextLine line;
            line.Top = top;
            line.RightToLeft = rightToLeft;
            // A line's range runs to the next line's first character (or the "\n", or the end).
            auto sourceAt = [&](size_t at) {
                return paragraphBegin + at < chars.size() ? chars[paragraphBegin + at].Source : static_cast<uint32_t>(m_Text.size());
            };
            line.Begin = sourceAt(lineBegin);
            line.End = sourceAt(lineEnd);
            float ascent = 0.0f;
            float descent = 0.0f;
            auto measure = [&](int face, float size) {
                ascent = std::max(ascent, face < 0 ? size * 0.8f : library.Ascent(static_cast<size_t>(face), size));
                descent = std::max(descent, face < 0 ? size * 0.2f : library.Descent(static_cast<size_t>(face), size));
            };
            for (const Piece& piece : pieces)
            {
                measure(runs[piece.Run].Face, styles[runs[piece.Run].Style].PixelSize);
            }
            // An empty or all-space line still needs a height. It takes the style of its first
            // character, which for an empty paragraph is the "\n", or the base style at the end of
            // the text.
            if (pieces.empty())
            {
                size_t at = paragraphBegin + lineBegin;
                measure(noFonts ? -1 : 0, styles[at < chars.size() ? chars[at].Style : 0].PixelSize);
            }
            line.Height = (ascent + descent) * m_Settings.LineSpacing;
            // Extra line spacing is shared equally above and below. With ascent 16, descent 4 and
            // spacing 1.5 the height is 30 and the baseline lies 16 + 5 = 21 below top.
            line.Baseline = top + ascent + (line.Height - ascent - descent) * 0.5f;
            const uint16_t lineIndex = static_cast<uint16_t>(m_Lines.size());

            float pen = 0.0f;
            for (const Piece& piece : pieces)
            {
                const Run& run = runs[piece.Run];
                const TextStyle& style = styles[run.Style];
                // Glyphs are rasterised at a whole number of device pixels: size 24 at scale 2
                // asks for 48.
                int device = static_cast<int>(std::lround(std::clamp(style.PixelSize * rasterScale, 1.0f, MaxPixelSize)));
                // Walks the whole run and filters by character, because glyphs of a right-to-left
                // run come with descending character indices and a piece is no simple prefix of
                // them.
                for (size_t g = run.GlyphBegin; g < run.GlyphEnd; ++g)
                {
                    const Shaped& glyph = shaped[g];
                    if (glyph.Char < piece.Begin || glyph.Char >= piece.End)
                    {
                        continue;
                    }
                    float& left = charLeft[glyph.Char];
                    float& right = charRight[glyph.Char];
                    // A cluster can have several glyphs, such as a letter and its mark; its extent
                    // grows to span them all.
                    left = std::isnan(left) ? pen : std::min(left, pen);
                    right = std::isnan(right) ? pen + glyph.Advance : std::max(right, pen + glyph.Advance);
                    LaidOutGlyph out;
                    out.Colour = style.Colour;
                    out.Cluster = chars[paragraphBegin + glyph.Char].Source;
                    out.GlyphId = glyph.Glyph;
                    out.Line = lineIndex;
                    if (run.Face < 0)
                    {
                        if (!IsSpace(codes[glyph.Char]))
                        {
                            // The largest value stands for no font, as no face of the library drew
                            // this.
                            out.Font = std::numeric_limits<uint16_t>::max();
                            out.Atlas = &library.Atlas().FirstPage();
                            out.UvRect = library.Atlas().SolidUv();
                            out.Rect = glm::vec4(pen + style.PixelSize * 0.05f, line.Baseline - style.PixelSize * 0.65f,
                                                 style.PixelSize * 0.45f, style.PixelSize * 0.65f);
                            m_Glyphs.push_back(out);
                        }
                    }
                    else
                    {
                        const AtlasGlyph& picture = library.Picture(static_cast<size_t>(run.Face), glyph.Glyph, device, style.Bold);
                        // A glyph without a picture, such as a space, adds no quad, but the pen
                        // still moves past it.
                        if (picture.Page)
                        {
                            out.Font = static_cast<uint16_t>(run.Face);
                            out.Atlas = picture.Page;
                            out.UvRect = picture.UvRect;
                            // Bearing and size are in device pixels and go back to layout pixels
                            // here. Vertical offsets point up in the font and down in the layout,
                            // so they are subtracted.
                            out.Rect = glm::vec4(pen + glyph.Offset.x + picture.Bearing.x / rasterScale,
                                                 line.Baseline - glyph.Offset.y - picture.Bearing.y / rasterScale,
                                                 picture.Size.x / rasterScale, picture.Size.y / rasterScale);
                            m_Glyphs.push_back(out);
                        }
                    }
                    pen += glyph.Advance;
                }
            }
            line.Width = pen;

            // Caret stops in logical order: before each character, at its leading edge.
            float lineStart = rightToLeft ? line.Width : 0.0f;
            float lineFinish = rightToLeft ? 0.0f : line.Width;
            // The last character seen with a glyph. Characters without one share its extent, so
            // both letters of an "fi" ligature get the same stop place.
            size_t owner = lineBegin;
            for (size_t i = lineBegin; i < lineEnd; ++i)
            {
                Stop stop;
                stop.Line = lineIndex;
                // Hanging spaces all stand at the line's end with no width, so they can hold a
                // caret but give no selection rectangle.
                if (i >= contentEnd)
                {
                    stop.X = stop.Left = stop.Right = lineFinish;
                }
                else
                {
                    if (!std::isnan(charLeft[i]))
                    {
                        owner = i;
                    }
                    float left = std::isnan(charLeft[owner]) ? lineStart : charLeft[owner];
                    float right = std::isnan(charRight[owner]) ? left : charRight[owner];
                    stop.Left = left;
                    stop.Right = right;
                    // An odd level is right-to-left, where the leading edge is the right one.
                    stop.X = levels[i] % 2 ? stop.Right : stop.Left;
                }
                m_Stops.push_back(chars[paragraphBegin + i].Source);
                m_StopPlaces.push_back(stop);
            }
            // A wrapped line gets no closing stop: that byte index belongs to the first character
            // of the next line. This keeps m_Stops strictly ascending, which the binary search in
            // Caret relies on.
            bool paragraphLine = l + 1 == lineRanges.size();
            if (paragraphLine)
            {
                // The caret before the line's "\n", or at the very end of the text.
                Stop stop;
                stop.Line = lineIndex;
                stop.X = stop.Left = stop.Right = lineFinish;
                m_Stops.push_back(lastParagraph ? static_cast<uint32_t>(m_Text.size()) : chars[paragraphEnd].Source);
                m_StopPlaces.push_back(stop);
            }
            top += line.Height;
            m_Lines.push_back(line);
        }
        if (lastParagraph)
        {
            break;
        }
        // Steps over the "\n", which has its stop but belongs to no line's characters.
        paragraphBegin = paragraphEnd + 1;
    }
    hb_buffer_clear_contents(buffer);
    m_Size.y = top;
    Align();
}

// Adds offsets in place, so a second call on the same build would shift everything twice. It also
// fills m_Size.x, which Build leaves at 0.
void TextLayout::Align()
{
    // Lines sit in the wrapping width, or without one in the widest line; Start is the side the
    // paragraph's direction starts from.
    float box = m_Settings.MaxWidth;
    if (box <= 0.0f)
    {
        for (const TextLine& line : m_Lines)
        {
            box = std::max(box, line.Width);
        }
    }
    for (TextLine& line : m_Lines)
    {
        // A line wider than the box gets no free space and starts at x = 0 whatever the alignment.
        float free = std::max(0.0f, box - line.Width);
        switch (m_Settings.Align)
        {
        // With a box of 300 and a line of 120, free is 180: Start puts a left-to-right line at 0
        // and a right-to-left one at 180, and Centre puts either at 90.
        case TextAlign::Start: line.Left = line.RightToLeft ? free : 0.0f; break;
        case TextAlign::Centre: line.Left = free * 0.5f; break;
        case TextAlign::End: line.Left = line.RightToLeft ? 0.0f : free; break;
        }
        m_Size.x = std::max(m_Size.x, line.Left + line.Width);
    }
    for (LaidOutGlyph& glyph : m_Glyphs)
    {
        glyph.Rect.x += m_Lines[glyph.Line].Left;
    }
    for (Stop& stop : m_StopPlaces)
    {
        float left = m_Lines[stop.Line].Left;
        stop.X += left;
        stop.Left += left;
        stop.Right += left;
    }
}

// Finds the first stop at or after the index, so an index inside a multi-byte character or a tag
// moves on to the next stop. At a wrap the caret stands on the new line. Before the first Set
// there are no stops and the result is all zeros.
CaretPosition TextLayout::Caret(size_t sourceIndex) const
{
    CaretPosition caret;
    if (m_Stops.empty())
    {
        return caret;
    }
    uint32_t index = static_cast<uint32_t>(std::min(sourceIndex, m_Text.size()));
    auto found = std::lower_bound(m_Stops.begin(), m_Stops.end(), index);
    size_t stop = std::min(static_cast<size_t>(found - m_Stops.begin()), m_Stops.size() - 1);
    const Stop& place = m_StopPlaces[stop];
    const TextLine& line = m_Lines[std::min<size_t>(place.Line, m_Lines.size() - 1)];
    caret.X = place.X;
    caret.Top = line.Top;
    caret.Height = line.Height;
    caret.Line = place.Line;
    return caret;
}

// Picks the line by y first, then the nearest stop on that line by x. A point above the block uses
// the first line, one below it the last.
size_t TextLayout::IndexAt(glm::vec2 point) const
{
    if (m_Lines.empty())
    {
        return 0;
    }
    size_t lineIndex = m_Lines.size() - 1;
    for (size_t l = 0; l < m_Lines.size(); ++l)
    {
        if (point.y < m_Lines[l].Top + m_Lines[l].Height)
        {
            lineIndex = l;
            break;
        }
    }
    size_t best = m_Text.size();
    float bestDistance = INFINITY;
    for (size_t i = 0; i < m_Stops.size(); ++i)
    {
        if (m_StopPlaces[i].Line != lineIndex)
        {
            continue;
        }
        float distance = std::fabs(point.x - m_StopPlaces[i].X);
        // Strictly less, so stops at the same x resolve to the earliest one: past the end of a
        // wrapped line that is the one before its first hanging space.
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = m_Stops[i];
        }
    }
    return best;
}

// Takes the bounds in either order and walks the stops in logical order, turning each selected
// character's extent into a rectangle or merging it into the last one. Equal bounds give none.
void TextLayout::SelectionRects(size_t from, size_t to, std::vector<glm::vec4>& out) const
{
    out.clear();
    if (from > to)
    {
        std::swap(from, to);
    }
    for (size_t i = 0; i < m_Stops.size(); ++i)
    {
        if (m_Stops[i] < from || m_Stops[i] >= to || i + 1 == m_Stops.size())
        {
            continue;
        }
        const Stop& stop = m_StopPlaces[i];
        const TextLine& line = m_Lines[stop.Line];
        float left = stop.Left;
        float right = stop.Right;
        // Newlines and hanging spaces have no width, so a selected empty line gets no rectangle.
        if (right <= left)
        {
            continue;
        }
        // Neighbours on one line that touch become one rectangle.
        if (!out.empty())
        {
            glm::vec4& last = out.back();
            // Left-to-right text grows to the right: a rectangle from 10 to 18 followed by a
            // character from 18 to 25 becomes 15 wide. The tolerance absorbs float rounding.
            if (last.y == line.Top && std::fabs(last.x + last.z - left) < 0.01f)
            {
                last.z = right - last.x;
                continue;
            }
            // Right-to-left text grows to the left, so both the start and the width change.
            if (last.y == line.Top && std::fabs(right - last.x) < 0.01f)
            {
                last.z += last.x - left;
                last.x = left;
                continue;
            }
            // Characters sharing one cluster have the same extent; the later ones are already
            // covered, and a second rectangle would draw a translucent highlight twice.
            if (last.y == line.Top && left >= last.x && right <= last.x + last.z)
            {
                continue;
            }
        }
        out.push_back(glm::vec4(left, line.Top, right - left, line.Height));
    }
}

} // namespace Engine
