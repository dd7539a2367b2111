#pragma once
// One entry of the rank table: the rank's title, its icon and the points from which it is held.

#include <cstdint>
#include <string>

class RankData
{
public:
    RankData(std::string title, std::string icon, int32_t points)
        : m_Title(std::move(title)), m_Icon(std::move(icon)), m_Points(points)
    {
    }

    const std::string& Title() const { return m_Title; }
    const std::string& Icon() const { return m_Icon; }
    // The threshold: the rank is held from this many points on.
    int32_t Points() const { return m_Points; }

private:
    std::string m_Title;
    std::string m_Icon;
    int32_t m_Points;
};
