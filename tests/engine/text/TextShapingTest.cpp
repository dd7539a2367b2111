// Shaped text measured by glyph positions: joining, direction, line breaks, font fallback, rich
// text, caret geometry and text with no font for it.

#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace Engine;

namespace
{

class TextShapingTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_Library = new FontLibrary(FontLibrary::DefaultFamilies()); }
    static void TearDownTestSuite()
    {
        delete s_Library;
        s_Library = nullptr;
    }

    static TextLayout Lay(std::string_view text, TextLayoutSettings settings = {}, float size = 24.0f)
    {
        TextLayout layout(s_Library);
        layout.Set(text, TextStyle{size, glm::vec4(1.0f), false}, settings);
        return layout;
    }

    // The glyphs drawing the character at a source byte index.
    static std::vector<LaidOutGlyph> GlyphsOf(const TextLayout& layout, uint32_t cluster)
    {
        std::vector<LaidOutGlyph> found;
        for (const LaidOutGlyph& glyph : layout.Glyphs())
        {
            if (glyph.Cluster == cluster)
            {
                found.push_back(glyph);
            }
        }
        return found;
    }

    static FontLibrary* s_Library;
};

FontLibrary* TextShapingTest::s_Library = nullptr;

TEST_F(TextShapingTest, TheNotoChainIsInstalled)
{
    // Every other test here depends on these; a missing family names itself.
    std::set<std::string> families;
    for (size_t i = 0; i < s_Library->FaceCount(); ++i)
    {
        families.insert(s_Library->Family(i));
    }
    for (const char* family : {"Noto Sans", "Noto Sans Arabic", "Noto Sans Hebrew", "Noto Sans Thai", "Noto Sans CJK JP"})
    {
        EXPECT_TRUE(families.count(family)) << family;
    }
}

TEST_F(TextShapingTest, AnArabicWordIsJoinedAndLaidRightToLeft)
{
    // "كتب": three letters, each two bytes, all of them joining.
    const std::string word = "\xD9\x83\xD8\xAA\xD8\xA8";
    TextLayout layout = Lay(word);
    ASSERT_EQ(layout.Glyphs().size(), 3u);
    EXPECT_TRUE(layout.Lines()[0].RightToLeft);

    // Joined: initial, medial and final forms, none of them the letter standing alone.
    int joined = 0;
    for (uint32_t letter : {0u, 2u, 4u})
    {
        TextLayout alone = Lay(word.substr(letter, 2));
        ASSERT_EQ(alone.Glyphs().size(), 1u);
        joined += GlyphsOf(layout, letter).at(0).GlyphId != alone.Glyphs()[0].GlyphId;
    }
    EXPECT_EQ(joined, 3);

    // Right to left: each letter lies left of the one before it.
    for (uint32_t letter = 2; letter < word.size(); letter += 2)
    {
        EXPECT_LT(GlyphsOf(layout, letter).at(0).Rect.x, GlyphsOf(layout, letter - 2).at(0).Rect.x) << letter;
    }
}

TEST_F(TextShapingTest, MixedDirectionsKeepEachRunsOrder)
{
    // "abc שלום def" in a left-to-right paragraph and "שלום abc" in a right-to-left one.
    const std::string hebrew = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D";
    struct Case
    {
        std::string Text;
        uint32_t Latin;  // byte index of 'a'
        uint32_t Hebrew; // byte index of the first Hebrew letter
        bool RightToLeft;
    };
    const Case cases[] = {
        {"abc " + hebrew + " def", 0, 4, false},
        {hebrew + " abc", 9, 0, true},
    };
    for (const Case& c : cases)
    {
        TextLayout layout = Lay(c.Text);
        ASSERT_EQ(layout.LineCount(), 1u);
        EXPECT_EQ(layout.Lines()[0].RightToLeft, c.RightToLeft) << c.Text;
        float latin = GlyphsOf(layout, c.Latin).at(0).Rect.x;
        float firstHebrew = GlyphsOf(layout, c.Hebrew).at(0).Rect.x;
        float lastHebrew = GlyphsOf(layout, c.Hebrew + 6).at(0).Rect.x;
        // Latin is left of the Hebrew either way; Hebrew reads right to left inside it.
        EXPECT_LT(latin, lastHebrew) << c.Text;
        EXPECT_LT(lastHebrew, firstHebrew) << c.Text;
        EXPECT_LT(GlyphsOf(layout, c.Latin).at(0).Rect.x, GlyphsOf(layout, c.Latin + 2).at(0).Rect.x) << c.Text;
        if (!c.RightToLeft)
        {
            EXPECT_LT(firstHebrew, GlyphsOf(layout, 14).at(0).Rect.x) << "def follows the Hebrew";
        }
    }
}

TEST_F(TextShapingTest, LinesBreakBetweenThaiWordsAndBetweenJapaneseCharacters)
{
    struct Case
    {
        std::vector<std::string> Words; // the places a line may end are between these
        float MaxWidth;
        const char* Family;
    };
    const Case cases[] = {
        // สวัสดี ครับ ยินดี ต้อนรับ: Thai writes no spaces between words.
        {{"\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5",
          "\xE0\xB8\x84\xE0\xB8\xA3\xE0\xB8\xB1\xE0\xB8\x9A",
          "\xE0\xB8\xA2\xE0\xB8\xB4\xE0\xB8\x99\xE0\xB8\x94\xE0\xB8\xB5",
          "\xE0\xB8\x95\xE0\xB9\x89\xE0\xB8\xAD\xE0\xB8\x99\xE0\xB8\xA3\xE0\xB8\xB1\xE0\xB8\x9A"},
         110.0f, "Noto Sans Thai"},
        // 日本語の文章 (each character a unit) at about three characters a line.
        {{"\xE6\x97\xA5", "\xE6\x9C\xAC", "\xE8\xAA\x9E", "\xE3\x81\xAE", "\xE6\x96\x87", "\xE7\xAB\xA0"}, 80.0f,
         "Noto Sans CJK JP"},
    };
    for (const Case& c : cases)
    {
        std::string text;
        std::set<uint32_t> boundaries;
        for (const std::string& word : c.Words)
        {
            text += word;
            boundaries.insert(static_cast<uint32_t>(text.size()));
        }
        TextLayoutSettings settings;
        settings.MaxWidth = c.MaxWidth;
        TextLayout layout = Lay(text, settings);
        TextLayout unwrapped = Lay(text);
        ASSERT_GT(unwrapped.Size().x, c.MaxWidth) << c.Family;
        EXPECT_GE(layout.LineCount(), 2u) << c.Family;
        for (size_t l = 0; l < layout.LineCount(); ++l)
        {
            const TextLine& line = layout.Lines()[l];
            EXPECT_TRUE(boundaries.count(line.End)) << c.Family << " line " << l << " ends inside a word at byte " << line.End;
            EXPECT_LE(line.Width, c.MaxWidth) << c.Family << " line " << l;
            if (l > 0)
            {
                EXPECT_GT(line.Top, layout.Lines()[l - 1].Top);
            }
        }
        for (const LaidOutGlyph& glyph : layout.Glyphs())
        {
            EXPECT_EQ(s_Library->Family(glyph.Font), c.Family) << "glyph at byte " << glyph.Cluster;
        }
    }
}

TEST_F(TextShapingTest, EachScriptIsDrawnByTheFirstFontThatHasIt)
{
    struct Case
    {
        const char* Text;
        const char* Family;
    };
    const Case cases[] = {
        {"Summit", "Noto Sans"},
        {"\xD0\x92\xD0\xB5\xD1\x80\xD1\x88\xD0\xB8\xD0\xBD\xD0\xB0", "Noto Sans"}, // Вершина
        {"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", "Noto Sans Arabic"},
        {"\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87", "Noto Sans Devanagari"}, // नमस्ते
        {"\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF", "Noto Sans CJK JP"},               // こんにちは
        {"\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4", "Noto Sans CJK JP"},                                       // 한국어
    };
    for (const Case& c : cases)
    {
        TextLayout layout = Lay(c.Text);
        ASSERT_FALSE(layout.Glyphs().empty()) << c.Text;
        for (const LaidOutGlyph& glyph : layout.Glyphs())
        {
            EXPECT_EQ(s_Library->Family(glyph.Font), c.Family) << c.Text;
            EXPECT_NE(glyph.GlyphId, 0u) << c.Text << ": drawn as a missing-glyph box";
        }
    }
}

TEST_F(TextShapingTest, RichTextTagsChangeTheTaggedRunOnly)
{
    TextLayoutSettings settings;
    settings.RichText = true;
    TextLayout layout = Lay("A<color=#ff0000>B</color><size=48>C</size><b>D</b>E", settings);
    const std::string& text = layout.Text();
    ASSERT_EQ(layout.Glyphs().size(), 5u) << "tags are not drawn";
    auto glyphAt = [&](char letter) { return GlyphsOf(layout, static_cast<uint32_t>(text.find(letter))).at(0); };
    EXPECT_EQ(glyphAt('A').Colour, glm::vec4(1.0f));
    EXPECT_EQ(glyphAt('B').Colour, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(glyphAt('E').Colour, glm::vec4(1.0f));
    EXPECT_GT(glyphAt('C').Rect.w, glyphAt('A').Rect.w * 1.5f) << "size=48 doubles the 24-pixel C";
    EXPECT_GT(Lay("<b>DDDD</b>", settings).Size().x, Lay("DDDD").Size().x) << "the bold face is wider";

    // Off, or not a tag: shown as written.
    EXPECT_EQ(Lay("<b>x</b>").Glyphs().size(), 8u);
    EXPECT_EQ(Lay("<colour=red>x", settings).Glyphs().size(), 13u);
    EXPECT_EQ(Lay("1 < 2", settings).Glyphs().size(), 3u);
}

TEST_F(TextShapingTest, CaretsStandAtEachCharactersLeadingEdge)
{
    TextLayout latin = Lay("ab\ncd");
    ASSERT_EQ(latin.LineCount(), 2u);
    EXPECT_EQ(latin.Caret(0).X, 0.0f);
    EXPECT_LT(latin.Caret(0).X, latin.Caret(1).X);
    EXPECT_LT(latin.Caret(1).X, latin.Caret(2).X);
    EXPECT_EQ(latin.Caret(2).Line, 0);
    EXPECT_EQ(latin.Caret(3).Line, 1);
    EXPECT_EQ(latin.Caret(3).X, 0.0f);
    EXPECT_GT(latin.Caret(3).Top, latin.Caret(0).Top);
    EXPECT_EQ(latin.Caret(5).X, latin.Lines()[1].Width);
    EXPECT_EQ(latin.Caret(99).X, latin.Caret(5).X) << "past the end clamps";
    for (size_t index : {0u, 1u, 2u, 3u, 4u, 5u})
    {
        CaretPosition caret = latin.Caret(index);
        EXPECT_EQ(latin.IndexAt(glm::vec2(caret.X + 0.5f, caret.Top + caret.Height * 0.5f)), index);
    }

    // Hebrew: the caret starts at the right and moves left.
    TextLayout hebrew = Lay("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D");
    EXPECT_FLOAT_EQ(hebrew.Caret(0).X, hebrew.Size().x);
    EXPECT_GT(hebrew.Caret(0).X, hebrew.Caret(2).X);
    EXPECT_FLOAT_EQ(hebrew.Caret(8).X, 0.0f);

    std::vector<glm::vec4> rects;
    latin.SelectionRects(1, 4, rects);
    ASSERT_EQ(rects.size(), 2u) << "b on the first line, c on the second";
    EXPECT_FLOAT_EQ(rects[0].x, latin.Caret(1).X);
    EXPECT_FLOAT_EQ(rects[0].z, latin.Caret(2).X - latin.Caret(1).X);
    EXPECT_EQ(rects[1].y, latin.Lines()[1].Top);
}

TEST_F(TextShapingTest, AlignmentFollowsTheParagraphsDirection)
{
    TextLayoutSettings settings;
    settings.MaxWidth = 400.0f;
    struct Case
    {
        const char* Text;
        TextAlign Align;
        bool AtRight; // the line ends at the box's right edge, else starts at its left
    };
    const Case cases[] = {
        {"abc", TextAlign::Start, false},
        {"abc", TextAlign::End, true},
        {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", TextAlign::Start, true},
        {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", TextAlign::End, false},
    };
    for (const Case& c : cases)
    {
        settings.Align = c.Align;
        TextLayout layout = Lay(c.Text, settings);
        const TextLine& line = layout.Lines()[0];
        EXPECT_FLOAT_EQ(c.AtRight ? line.Left + line.Width : line.Left, c.AtRight ? 400.0f : 0.0f) << c.Text;
    }
    settings.Align = TextAlign::Centre;
    TextLayout centredLayout = Lay("abc", settings);
    const TextLine& centred = centredLayout.Lines()[0];
    EXPECT_FLOAT_EQ(centred.Left * 2.0f + centred.Width, 400.0f);
}

TEST_F(TextShapingTest, TextWithoutAFontStillTakesRoom)
{
    // No font at all: blocks; a chain without Thai: the first font's missing-glyph boxes.
    const std::string thai = "\xE0\xB8\x84\xE0\xB8\xA3\xE0\xB8\xB1\xE0\xB8\x9A";
    FontLibrary none({"No Such Family"});
    FontLibrary latinOnly({"Noto Sans"});
    for (FontLibrary* library : {&none, &latinOnly})
    {
        TextLayout layout(library);
        layout.Set(thai + " ok", TextStyle{});
        EXPECT_EQ(layout.Glyphs().size(), 6u) << library->FaceCount();
        EXPECT_GT(layout.Size().x, 0.0f);
        EXPECT_GT(layout.Size().y, 0.0f);
        for (const LaidOutGlyph& glyph : layout.Glyphs())
        {
            EXPECT_NE(glyph.Atlas, nullptr);
            EXPECT_GT(glyph.Rect.z, 0.0f);
        }
    }
}

TEST_F(TextShapingTest, OddTextIsLaidOutWithoutBoxesForControlsAndWithFinitePlaces)
{
    struct Case
    {
        std::string Text;
        float Size;
        float MaxWidth;
        size_t Glyphs; // glyphs drawn
    };
    const Case cases[] = {
        {"a\r\nb", 24.0f, 0.0f, 2},                  // Windows line end: two lines, nothing for the \r
        {std::string("a\0b\x07", 4), 24.0f, 0.0f, 2}, // controls draw nothing
        {"a\tb", 24.0f, 0.0f, 2},                     // a tab is a space
        {"\xFF\xFEz", 24.0f, 0.0f, 3},               // broken UTF-8: two replacement marks
        {"\xCC\x81", 24.0f, 0.0f, 1},                // a lone combining accent
        {"\xE2\x80\x8F", 24.0f, 0.0f, 0},            // a lone right-to-left mark
        {"abc", 0.0f, 0.0f, 3},                       // sizes out of range are brought in
        {"abc", -5.0f, 0.0f, 3},
        {"abc", NAN, 0.0f, 3},
        {"abc", 5000.0f, 0.0f, 3},
        {std::string(2000, 'w'), 24.0f, 1.0f, 2000},  // narrower than a letter: one letter a line
        {"\n\n", 24.0f, 0.0f, 0},
    };
    for (const Case& c : cases)
    {
        TextLayoutSettings settings;
        settings.MaxWidth = c.MaxWidth;
        TextLayout layout = Lay(c.Text, settings, c.Size);
        EXPECT_EQ(layout.Glyphs().size(), c.Glyphs) << c.Text;
        EXPECT_TRUE(std::isfinite(layout.Size().x) && std::isfinite(layout.Size().y)) << c.Text;
        EXPECT_GT(layout.Size().y, 0.0f) << c.Text;
        for (const LaidOutGlyph& glyph : layout.Glyphs())
        {
            ASSERT_TRUE(std::isfinite(glyph.Rect.x) && std::isfinite(glyph.Rect.y) && glyph.Rect.z > 0.0f) << c.Text;
        }
        CaretPosition end = layout.Caret(c.Text.size());
        EXPECT_TRUE(std::isfinite(end.X)) << c.Text;
    }
    EXPECT_EQ(Lay("a\r\nb").LineCount(), 2u);
    EXPECT_EQ(Lay(std::string(2000, 'w'), TextLayoutSettings{1.0f}).LineCount(), 2000u);
    EXPECT_EQ(Lay("\n\n").LineCount(), 3u);
}

TEST_F(TextShapingTest, UnchangedTextIsNotLaidOutAgain)
{
    TextLayout layout(s_Library);
    TextStyle style;
    EXPECT_TRUE(layout.Set("same", style));
    EXPECT_FALSE(layout.Set("same", style));
    style.Colour = glm::vec4(0.5f);
    EXPECT_TRUE(layout.Set("same", style));
    EXPECT_TRUE(layout.Set("other", style));
}

} // namespace
