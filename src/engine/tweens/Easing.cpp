/*
 * Maps linear progress to eased progress and translates between curves and their names. The out
 * curves are the in curves mirrored through 1 - t, and the in-out curves join two half-size copies
 * at t = 0.5.
 */
#include "engine/tweens/Easing.h"

#include "engine/math/Math.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine
{
namespace
{
constexpr float HalfPi = Math::Pi * 0.5f;

// The order must match the Ease enum, since FromName casts an index to Ease and Name does the
// reverse.
constexpr std::array<std::string_view, 19> Names{
    "Linear",  "InQuad",  "OutQuad",  "InOutQuad", "InCubic",  "OutCubic",  "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart", "InSine", "OutSine", "InOutSine", "InExpo",
    "OutExpo", "InOutExpo", "InBack", "OutBack", "InOutBack",
};

// Dips below zero before it rises: t = 0.5 gives 0.25 * (2.70158 * 0.5 - 1.70158), about -0.088.
float InBack(float t)
{
    const float s = Easing::BackOvershoot;
    return t * t * ((s + 1.0f) * t - s);
}
} // namespace

float Easing::Evaluate(Ease ease, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    // Keeps the ends exact. Without this, InExpo would give 2^-10 at t = 0 and OutExpo would stop
    // at about 0.999, so a finished tween would miss its end value.
    if (t <= 0.0f || t >= 1.0f)
    {
        return t;
    }
    const float u = 1.0f - t;
    switch (ease)
    {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.0f - u * u;
    case Ease::InOutQuad:
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1.0f - u * u * u;
    case Ease::InOutCubic:
        return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        return 1.0f - u * u * u * u;
    case Ease::InOutQuart:
        return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * u * u * u * u;
    case Ease::InSine:
        return 1.0f - std::cos(t * HalfPi);
    case Ease::OutSine:
        return std::sin(t * HalfPi);
    case Ease::InOutSine:
        return 0.5f * (1.0f - std::cos(t * Math::Pi));
    case Ease::InExpo:
        return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InBack:
        return InBack(t);
    case Ease::OutBack:
        return 1.0f - InBack(u);
    case Ease::InOutBack:
        return t < 0.5f ? 0.5f * InBack(2.0f * t) : 1.0f - 0.5f * InBack(2.0f * u);
    }
    return t;
}

// The match is exact and case-sensitive.
std::optional<Ease> Easing::FromName(std::string_view name)
{
    for (size_t i = 0; i < Names.size(); ++i)
    {
        if (Names[i] == name)
        {
            return static_cast<Ease>(i);
        }
    }
    return std::nullopt;
}

std::string_view Easing::Name(Ease ease)
{
    const auto index = static_cast<size_t>(ease);
    // A value outside the enum gives an empty name instead of reading past the table.
    return index < Names.size() ? Names[index] : std::string_view{};
}

} // namespace Engine
