#pragma once
// Reads rich-text tags (<b>, <color=#rrggbb[aa]>, <size=N> and their closing tags) out of text as it
// is laid out, keeping the distinct styles seen; anything that is not a well-formed tag stays text.

#include "engine/text/TextLayout.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine
{

class RichTextReader
{
public:
    // The values of the open tags, kept by whoever lays text out so that reading reuses their room.
    struct Stacks
    {
        std::vector<bool> Bold;
        std::vector<glm::vec4> Colour;
        std::vector<float> Size;
        // Room for tags nested this deep.
        void Reserve(size_t depth);
    };

    // styles is reset to hold base alone, at index 0; stacks are emptied.
    RichTextReader(const TextStyle& base, std::vector<TextStyle>& styles, Stacks& stacks);

    // When a tag starts at index: applies it and returns the bytes it takes; else 0.
    size_t Tag(std::string_view text, size_t index);
    // Index in styles of the style the text now has.
    uint16_t Current() const { return m_Current; }

private:
    uint16_t Index(const TextStyle& style);

    TextStyle m_Base;
    std::vector<TextStyle>& m_Styles;
    std::vector<bool>& m_Bold;
    std::vector<glm::vec4>& m_Colour;
    std::vector<float>& m_Size;
    uint16_t m_Current = 0;
};

} // namespace Engine
