#pragma once
// How a game ended, passed with "OnGameFinished". Declared here so the event names can carry it.

#include <cstdint>

namespace Framework
{

enum class GameFinish : int32_t
{
    Win = 0,
    Lose = 1,
};

} // namespace Framework
