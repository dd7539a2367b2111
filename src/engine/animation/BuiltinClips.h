#pragma once
// The engine's own humanoid clips, made in code: looping cycles built from sine swings (Idle, Walk,
// Run, Fall, Crouch) and short key-framed moves (Jump, Climb with root motion, Push, Swing, Cast, Fish,
// GetUp). Controllers name them like their own clips; they are built once and never change.

#include "engine/animation/AnimationClip.h"

#include <string_view>
#include <vector>

namespace Engine
{

class BuiltinClips
{
public:
    // nullptr for a name that is not built in.
    static const AnimationClip* Find(std::string_view name);
    static const std::vector<std::string_view>& Names();
};

} // namespace Engine
