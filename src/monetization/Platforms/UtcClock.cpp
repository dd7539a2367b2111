/*
 * Formats the system time in UTC to whole seconds, unless a replacement source is set, whose text
 * is then returned as it is.
 */
#include "monetization/Platforms/UtcClock.h"

#include <ctime>

namespace Monetization
{
namespace
{
UtcClock::Source& Override()
{
    static UtcClock::Source source;
    return source;
}
} // namespace

std::string UtcClock::Now()
{
    if (Override())
    {
        return Override()();
    }
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // Fills the caller's own struct instead of storage shared between calls.
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

void UtcClock::SetSource(Source source)
{
    Override() = std::move(source);
}

} // namespace Monetization
