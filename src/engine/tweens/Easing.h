#pragma once
// The easing curves value animations use, by enum or by name ("OutQuad"). OutQuad is the default
// ease of every tween.

#include <optional>
#include <string_view>

namespace Engine
{

enum class Ease
{
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
};

class Easing
{
public:
    static constexpr Ease Default = Ease::OutQuad;
    // The overshoot of the back eases.
    static constexpr float BackOvershoot = 1.70158f;

    // The eased progress for t in [0, 1]; 0 and 1 map to exactly 0 and 1.
    static float Evaluate(Ease ease, float t);
    static std::optional<Ease> FromName(std::string_view name);
    static std::string_view Name(Ease ease);
};

} // namespace Engine
