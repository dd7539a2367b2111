#pragma once
// Where a line may break in a paragraph, by ICU's line rules (dictionary breaks for Thai, breaks
// between CJK characters, none inside a word). One iterator is kept and pointed at each paragraph.

#include <cstddef>
#include <cstdint>
#include <vector>

struct UBreakIterator;

namespace Engine
{

class LineBreaker
{
public:
    LineBreaker();
    ~LineBreaker();
    LineBreaker(const LineBreaker&) = delete;
    LineBreaker& operator=(const LineBreaker&) = delete;

    // Marks breakable[i] for every i (0 < i < count) where a line may start before codes[i].
    void Find(const char32_t* codes, size_t count, std::vector<uint8_t>& breakable);

private:
    UBreakIterator* m_Iterator = nullptr;
    std::vector<char16_t> m_Utf16;
    std::vector<uint32_t> m_CharOf; // UTF-16 unit -> character index
};

} // namespace Engine
