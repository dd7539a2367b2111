#pragma once
// An event name together with the argument types its raises carry, so that subscribing or raising
// through it cannot mistype an argument (a double where the handlers take a float).

#include <string_view>

namespace Kitbase
{

template <class... Args> class EventName
{
public:
    explicit constexpr EventName(std::string_view name) : m_Name(name) {}

    constexpr std::string_view Name() const { return m_Name; }
    explicit constexpr operator std::string_view() const { return m_Name; }

private:
    std::string_view m_Name;
};

} // namespace Kitbase
