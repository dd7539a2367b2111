#pragma once
// Small text helpers for values read from the command line and the save.

#include <cctype>
#include <string_view>

namespace Kitbase
{

class StringUtils
{
public:
    // text without the white space at either end.
    static std::string_view Trim(std::string_view text)
    {
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        {
            text.remove_prefix(1);
        }
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        {
            text.remove_suffix(1);
        }
        return text;
    }
};

} // namespace Kitbase
