#pragma once
// A range set in data (min, then max) from which a random value is drawn.

namespace Kitbase
{

template <class T> class MinMax
{
public:
    MinMax() = default;
    MinMax(T min, T max) : m_Min(min), m_Max(max) {}
    virtual ~MinMax() = default;

    T Min() const { return m_Min; }
    T Max() const { return m_Max; }
    virtual T GetRandom() const = 0;

protected:
    MinMax(const MinMax&) = default;
    MinMax& operator=(const MinMax&) = default;

private:
    T m_Min{};
    T m_Max{};
};

} // namespace Kitbase
