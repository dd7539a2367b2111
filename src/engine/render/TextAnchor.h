#pragma once
// Which point of a text block sits at the label's position; also how its lines are aligned.

namespace Engine
{

enum class TextAnchor
{
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

} // namespace Engine
