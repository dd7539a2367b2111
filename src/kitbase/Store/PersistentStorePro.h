#pragma once
// Typed accessors over the current runtime's persistent key-value store: booleans as the integers
// 1 and 0, date-times as their decimal tick count.

#include "kitbase/Store/DateTime.h"

#include <string_view>

namespace Kitbase
{

class PersistentStorePro
{
public:
    static void SetBool(std::string_view key, bool value);
    // True only when the stored integer is exactly 1 (the default counts as 1 or 0 when absent).
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetDateTime(std::string_view key, const DateTime& dateTime);
    // The stored tick count, or defaultValue when absent, unreadable or outside the calendar.
    static DateTime GetDateTime(std::string_view key, const DateTime& defaultValue = DateTime());
};

} // namespace Kitbase
