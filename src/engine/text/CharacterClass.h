#pragma once
// What a character is, for checking text people type (names, chat): spaces of every script,
// control characters, and characters that draw nothing at all (format marks, fillers), from the
// Unicode data the text engine already carries.

#include <string_view>

namespace Engine
{

class CharacterClass
{
public:
    // White space of any script (space, no-break space, ideographic space, ...).
    static bool IsSpace(char32_t c);
    // C0 and C1 controls, line and paragraph separators.
    static bool IsControl(char32_t c);
    // Draws nothing and is no space: format characters (zero-width space, direction marks and
    // overrides, word joiner, byte-order mark, soft hyphen, tags), the Hangul and Braille blanks,
    // private-use code points, surrogates. The zero-width joiner and non-joiner
    // are not counted: Persian, Indic scripts and emoji sequences need them.
    static bool IsInvisible(char32_t c);
    // Code points in UTF-8 text (a broken byte counts as one).
    static int Length(std::string_view utf8);
};

} // namespace Engine
