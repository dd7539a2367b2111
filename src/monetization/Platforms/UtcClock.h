#pragma once
// The wall-clock time the monetization records carry, as "2026-12-25T12:00:00Z". Tests can fix it.

#include <functional>
#include <string>

namespace Monetization
{

class UtcClock
{
public:
    using Source = std::function<std::string()>;

    static std::string Now();
    // Replaces the system clock (an empty source restores it).
    static void SetSource(Source source);
};

} // namespace Monetization
