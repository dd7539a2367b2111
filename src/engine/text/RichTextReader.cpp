/*
 * Reads bold, colour and size tags in text and turns the tags open at each point into an index
 * into a list of distinct styles. Tag handles one tag at a time: it updates a stack per attribute,
 * rebuilds the style from the base and the stack tops, and has Index find or add it. Text that is
 * no valid tag changes nothing.
 */
#include "engine/text/RichTextReader.h"

namespace Engine
{

namespace
{

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}

// Six digits give an opaque colour, eight set alpha as well: "ff8000" becomes 1, 0.502, 0, 1. The
// output is written only on success.
bool ParseColour(std::string_view hex, glm::vec4& colour)
{
    if (hex.size() != 6 && hex.size() != 8)
    {
        return false;
    }
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 0; i < hex.size(); i += 2)
    {
        int high = HexDigit(hex[i]);
        int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0)
        {
            return false;
        }
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    colour = glm::vec4(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

// Accepts 1 to 1000. At most four digits are read, so value cannot overflow.
bool ParseSize(std::string_view digits, float& size)
{
    if (digits.empty() || digits.size() > 4)
    {
        return false;
    }
    int value = 0;
    for (char c : digits)
    {
        if (c < '0' || c > '9')
        {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 1000)
    {
        return false;
    }
    size = static_cast<float>(value);
    return true;
}

// A closing tag without an opening one is swallowed and leaves the base style in force.
template <class T> void Pop(std::vector<T>& stack)
{
    if (!stack.empty())
    {
        stack.pop_back();
    }
}

} // namespace

void RichTextReader::Stacks::Reserve(size_t depth)
{
    Bold.reserve(depth);
    Colour.reserve(depth);
    Size.reserve(depth);
}

RichTextReader::RichTextReader(const TextStyle& base, std::vector<TextStyle>& styles, Stacks& stacks)
    : m_Base(base), m_Styles(styles), m_Bold(stacks.Bold), m_Colour(stacks.Colour), m_Size(stacks.Size)
{
    // Index 0 is always the base style, so untagged text and text after the last closing tag share
    // it.
    m_Styles.assign(1, base);
    m_Bold.clear();
    m_Colour.clear();
    m_Size.clear();
}

// Expects index at the '<' and returns how many characters the tag takes, or 0 if they should be
// treated as plain text. For "<b>" at 5 the '>' is at 7, which gives 3.
size_t RichTextReader::Tag(std::string_view text, size_t index)
{
    size_t close = text.find('>', index);
    // Allows at most 23 characters between the brackets, so a stray '<' does not pair with a '>'
    // far away.
    if (close == std::string_view::npos || close - index > 24)
    {
        return 0;
    }
    std::string_view tag = text.substr(index + 1, close - index - 1);
    glm::vec4 colour;
    float size = 0.0f;
    if (tag == "b")
    {
        m_Bold.push_back(true);
    }
    else if (tag == "/b")
    {
        Pop(m_Bold);
    }
    else if (tag.substr(0, 7) == "color=#" && ParseColour(tag.substr(7), colour))
    {
        m_Colour.push_back(colour);
    }
    else if (tag == "/color")
    {
        Pop(m_Colour);
    }
    else if (tag.substr(0, 5) == "size=" && ParseSize(tag.substr(5), size))
    {
        m_Size.push_back(size);
    }
    else if (tag == "/size")
    {
        Pop(m_Size);
    }
    else
    {
        return 0;
    }
    // Starting from the base with separate stacks lets tags overlap: in "<b><size=20></b>" the
    // size stays 20 after bold ends.
    TextStyle style = m_Base;
    style.Bold = m_Bold.empty() ? m_Base.Bold : m_Bold.back();
    style.Colour = m_Colour.empty() ? m_Base.Colour : m_Colour.back();
    style.PixelSize = m_Size.empty() ? m_Base.PixelSize : m_Size.back();
    m_Current = Index(style);
    return close - index + 1;
}

// Returns the place of an equal style if there is one, so repeated tags do not lengthen the list.
uint16_t RichTextReader::Index(const TextStyle& style)
{
    for (size_t i = 0; i < m_Styles.size(); ++i)
    {
        if (m_Styles[i] == style)
        {
            return static_cast<uint16_t>(i);
        }
    }
    if (m_Styles.size() >= UINT16_MAX)
    {
        return m_Current; // past 65535 different styles, further tags change nothing
    }
    m_Styles.push_back(style);
    return static_cast<uint16_t>(m_Styles.size() - 1);
}

} // namespace Engine
