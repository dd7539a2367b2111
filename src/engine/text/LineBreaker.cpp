/*
 * Finds the places where a line may break by running ICU's line iterator over a UTF-16 copy of the
 * text and mapping its boundaries back to character indices. If the iterator cannot be opened, a
 * simple rule based on spaces takes over. Find reuses the iterator and two buffers, so calls on
 * one object must not overlap.
 */
#include "engine/text/LineBreaker.h"

#include "engine/core/Log.h"

#include <unicode/ubrk.h>
#include <unicode/utf16.h>

namespace Engine
{

LineBreaker::LineBreaker()
{
    UErrorCode status = U_ZERO_ERROR;
    m_Iterator = ubrk_open(UBRK_LINE, "", nullptr, 0, &status);
    if (U_FAILURE(status))
    {
        Log::Warning(std::string("Text: ICU line breaking unavailable (") + u_errorName(status) + "); breaking at spaces");
        m_Iterator = nullptr;
    }
}

LineBreaker::~LineBreaker()
{
    if (m_Iterator)
    {
        ubrk_close(m_Iterator);
    }
}

void LineBreaker::Find(const char32_t* codes, size_t count, std::vector<uint8_t>& breakable)
{
    // One entry more than there are characters; the first and the last stay 0.
    breakable.assign(count + 1, 0);
    if (count == 0)
    {
        return;
    }
    if (!m_Iterator)
    {
        for (size_t i = 1; i < count; ++i)
        {
            // Only the end of a run of spaces counts: in "a  b" just index 3, the b, is marked.
            breakable[i] = codes[i - 1] == U' ' && codes[i] != U' ';
        }
        return;
    }
    m_Utf16.clear();
    m_CharOf.clear();
    for (size_t i = 0; i < count; ++i)
    {
        // Values past the Unicode range have no surrogate pair, so they are replaced first.
        char32_t code = codes[i] > 0x10FFFF ? U'\uFFFD' : codes[i];
        if (code >= 0x10000)
        {
            m_Utf16.push_back(static_cast<char16_t>(U16_LEAD(code)));
            m_Utf16.push_back(static_cast<char16_t>(U16_TRAIL(code)));
            // Both halves point to the same character. For a, U+1F600, b the map is 0, 1, 1, 2 and
            // then 3 for the end, so a boundary at unit 3 marks character 2.
            m_CharOf.push_back(static_cast<uint32_t>(i));
            m_CharOf.push_back(static_cast<uint32_t>(i));
        }
        else
        {
            m_Utf16.push_back(static_cast<char16_t>(code));
            m_CharOf.push_back(static_cast<uint32_t>(i));
        }
    }
    m_CharOf.push_back(static_cast<uint32_t>(count));
    UErrorCode status = U_ZERO_ERROR;
    // ICU refers to this buffer without copying it, so m_Utf16 must not change while the iterator
    // walks it.
    ubrk_setText(m_Iterator, reinterpret_cast<const UChar*>(m_Utf16.data()), static_cast<int32_t>(m_Utf16.size()), &status);
    if (U_FAILURE(status))
    {
        return;
    }
    for (int32_t at = ubrk_following(m_Iterator, 0); at != UBRK_DONE; at = ubrk_next(m_Iterator))
    {
        // ICU also reports the end of the text as a boundary, which is no place to start a line.
        if (at > 0 && static_cast<size_t>(at) < m_Utf16.size())
        {
            breakable[m_CharOf[static_cast<size_t>(at)]] = 1;
        }
    }
}

} // namespace Engine
