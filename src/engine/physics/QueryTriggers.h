#pragma once
// Whether a physics query reports trigger colliders: the world's default, never, or always.

namespace Engine
{

enum class QueryTriggers
{
    UseDefault,
    Ignore,
    Collide,
};

} // namespace Engine
