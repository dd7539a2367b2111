/*
 * Sorts code points into spaces, controls and invisible characters by their ICU general category,
 * with a few exceptions by number, and counts the code points of a UTF-8 string. The functions
 * keep no state.
 */
#include "engine/text/CharacterClass.h"

#include "engine/render/Font.h"

#include <unicode/uchar.h>

namespace Engine
{

bool CharacterClass::IsSpace(char32_t c)
{
    // Tab, newline and U+2028 are white space to Unicode too; they are left to IsControl, so no
    // character is both.
    return u_isUWhiteSpace(static_cast<UChar32>(c)) && !IsControl(c);
}

bool CharacterClass::IsControl(char32_t c)
{
    const int8_t type = u_charType(static_cast<UChar32>(c));
    return type == U_CONTROL_CHAR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

bool CharacterClass::IsInvisible(char32_t c)
{
    if (c == 0x200C || c == 0x200D)
    {
        return false;
    }
    // Letters and symbols by their category that still draw nothing.
    if (c == 0x115F || c == 0x1160 || c == 0x3164 || c == 0xFFA0 || c == 0x2800)
    {
        return true;
    }
    const int8_t type = u_charType(static_cast<UChar32>(c));
    return type == U_FORMAT_CHAR || type == U_PRIVATE_USE_CHAR || type == U_SURROGATE;
}

int CharacterClass::Length(std::string_view utf8)
{
    // DecodeUtf8 moves at forward; the loop ends only because of that.
    int count = 0;
    for (size_t at = 0; at < utf8.size(); ++count)
    {
        Font::DecodeUtf8(utf8, at);
    }
    return count;
}

} // namespace Engine
