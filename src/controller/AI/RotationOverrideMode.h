#pragma once
// How a bot on a path chooses its facing: turn along the path (NavMesh), or keep the facing it has.

namespace Controller::AI
{

enum class RotationOverrideMode
{
    NoOverride = 0,
    NavMesh = 1,
    Character = 2,
};

} // namespace Controller::AI
