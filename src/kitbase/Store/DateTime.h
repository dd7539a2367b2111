#pragma once
// A calendar date and time as a tick count: 100-nanosecond intervals since the start of year 1,
// with no time zone. What the persistent store keeps for date-time values.

#include <cstdint>

namespace Kitbase
{

class DateTime
{
public:
    // 9999-12-31 23:59:59.9999999, the last representable instant.
    static constexpr int64_t MaxTicks = 3155378975999999999LL;

    constexpr DateTime() = default;
    explicit constexpr DateTime(int64_t ticks) : m_Ticks(ticks) {}

    constexpr int64_t Ticks() const { return m_Ticks; }
    constexpr bool operator==(const DateTime&) const = default;

private:
    int64_t m_Ticks = 0;
};

} // namespace Kitbase
