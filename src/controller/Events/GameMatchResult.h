#pragma once
// The outcome of a closed match, passed with "OnMatchEnded": whether the player won and the rank
// points it is worth (+1 for a win, -1 otherwise). Declared here so the event names can carry it.

#include <cstdint>

namespace Framework
{

class GameMatchResult
{
public:
    GameMatchResult() = default;
    GameMatchResult(bool isWin, int32_t points) : m_IsWin(isWin), m_Points(points) {}

    bool IsWin() const { return m_IsWin; }
    int32_t Points() const { return m_Points; }

    bool operator==(const GameMatchResult&) const = default;

private:
    bool m_IsWin = false;
    int32_t m_Points = 0;
};

} // namespace Framework
