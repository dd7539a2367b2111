#include "kitbase/Store/PersistentStorePro.h"

#include "engine/runtime/Runtime.h"
#include "engine/store/KeyValueStore.h"
#include "kitbase/Utils/StringUtils.h"

#include <charconv>
#include <string>

namespace Kitbase
{

namespace
{

Engine::KeyValueStore& Store()
{
    return Engine::Runtime::Current().Store();
}

// A whole decimal 64-bit number, white space around it and a leading sign allowed.
bool ParseTicks(std::string_view text, int64_t& ticks)
{
    text = StringUtils::Trim(text);
    if (!text.empty() && text.front() == '+')
    {
        text.remove_prefix(1);
    }
    if (text.empty())
    {
        return false;
    }
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

void PersistentStorePro::SetBool(std::string_view key, bool value)
{
    Store().SetInt(key, value ? 1 : 0);
}

bool PersistentStorePro::GetBool(std::string_view key, bool defaultValue)
{
    return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PersistentStorePro::SetDateTime(std::string_view key, const DateTime& dateTime)
{
    Store().SetString(key, std::to_string(dateTime.Ticks()));
}

DateTime PersistentStorePro::GetDateTime(std::string_view key, const DateTime& defaultValue)
{
    int64_t ticks = 0;
    // A count outside the calendar cannot be a date-time; it reads as the default.
    if (!ParseTicks(Store().GetString(key), ticks) || ticks < 0 || ticks > DateTime::MaxTicks)
    {
        return defaultValue;
    }
    return DateTime(ticks);
}

} // namespace Kitbase
