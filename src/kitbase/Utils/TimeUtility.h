#pragma once
// Frame-rate scaling: a frame time expressed in frames of a 60-frames-per-second game.

namespace Kitbase
{

class TimeUtility
{
public:
    static float GetFramerateDeltaTime(float deltaTime) { return deltaTime * 60.0f; }
};

} // namespace Kitbase
