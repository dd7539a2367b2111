#pragma once
// The state of one running value animation inside the tween system's pool: what it animates, its
// timing and ease, its start and end values and its callbacks. Reused once the tween ends.

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tweens/Easing.h"
#include "engine/tweens/ShakeSettings.h"

#include <array>
#include <cstdint>
#include <functional>
#include <glm/vec4.hpp>

namespace Engine
{

enum class TweenKind
{
    Position,
    LocalPosition,
    LocalRotation,
    LocalRotationShake,
    LocalScale,
    Colour,
    Float,
    Volume,
};

struct TweenSlot
{
    static constexpr int MaxShakePoints = 32;

    uint32_t Generation = 1;
    bool Alive = false;
    bool Started = false;
    bool HasTarget = false;
    bool MarkedForKill = false;
    uint64_t BornInPass = 0; // created during that update pass: first updated by the next one
    TweenKind Kind = TweenKind::Float;
    Ease Curve = Easing::Default;
    float Duration = 0.0f;
    float Delay = 0.0f;
    float Elapsed = 0.0f;
    Ref<Object> Target;
    glm::vec4 From{0.0f};
    glm::vec4 To{0.0f};
    ShakeSettings Shake;
    glm::vec3 ShakeStartEuler{0.0f};
    int ShakeSegments = 0;
    std::array<glm::vec3, MaxShakePoints> ShakeOffsets{};
    std::function<float()> GetFloat;
    std::function<void(float)> SetFloat;
    std::function<glm::vec4()> GetColour;
    std::function<void(const glm::vec4&)> SetColour;
    std::function<void()> Complete;
};

} // namespace Engine
