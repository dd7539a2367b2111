#pragma once
// The pieces an animator controller is made of: parameters, conditions, transitions, states (a clip
// or a blend of clips on float parameters) with their events, and layers. Plain data, read by the
// animator each frame; indices refer into the owning controller.

#include "engine/animation/AnimationClip.h"

#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace Engine
{

enum class AnimatorParameterType
{
    Float,
    Int,
    Bool,
    Trigger,
};

struct AnimatorParameter
{
    std::string Name;
    int Hash = 0;
    AnimatorParameterType Type = AnimatorParameterType::Float;
    float Default = 0.0f; // ints and bools (non-zero = true) are read from it too
};

enum class AnimatorConditionMode
{
    Equals,    // int
    NotEquals, // int
    Greater,   // int, float
    Less,      // int, float
    True,      // bool
    False,     // bool
    Trigger,   // trigger: set, and consumed by the transition it fires
};

struct AnimatorCondition
{
    int Parameter = -1; // index into the controller's parameters
    AnimatorConditionMode Mode = AnimatorConditionMode::True;
    float Threshold = 0.0f;
};

struct AnimatorTransition
{
    static constexpr int AnyState = -1;

    int From = AnyState; // a state index, or AnyState
    int To = 0;
    std::vector<AnimatorCondition> Conditions; // all must hold
    bool HasExitTime = false;
    float ExitTime = 1.0f;  // normalized time of the source state the transition waits for
    float Duration = 0.1f;  // cross-fade length in seconds; 0 switches at once
    bool CanTransitionToSelf = false; // any-state transitions only
};

struct AnimatorEvent
{
    std::string Name;
    float Time = 0.0f; // normalized time in the state's clip
};

enum class AnimatorBlendType
{
    None,        // one clip
    Simple1D,    // clips at thresholds along one float parameter
    Cartesian2D, // clips at points of the plane of two float parameters
};

struct AnimatorBlendMotion
{
    const AnimationClip* Clip = nullptr;
    float Threshold = 0.0f;
    glm::vec2 Position{0.0f};
};

struct AnimatorState
{
    std::string Name;
    const AnimationClip* Clip = nullptr;
    float Speed = 1.0f;
    AnimatorBlendType Blend = AnimatorBlendType::None;
    int BlendX = -1; // parameter indices
    int BlendY = -1;
    std::vector<AnimatorBlendMotion> Motions;
    std::vector<AnimatorEvent> Events; // kept in time order
    // Whether the state's time wraps (its clip, or the first blended clip, loops).
    bool Loops() const;
};

struct AnimatorLayer
{
    std::string Name;
    float Weight = 1.0f; // layers above the first override the bones they animate by this weight
    int DefaultState = 0;
    std::vector<AnimatorState> States;
    std::vector<AnimatorTransition> Transitions; // any-state ones first, then in the order added
};

} // namespace Engine
