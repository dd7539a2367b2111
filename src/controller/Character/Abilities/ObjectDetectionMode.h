#pragma once
// How a detecting ability finds its object, as a set of flags: by code, by a trigger volume of the
// character, or by a ray ahead of it.

#include <cstdint>

enum class ObjectDetectionMode : int32_t
{
    None = 0,
    Custom = 1,
    Trigger = 2,
    Raycast = 4,
};

constexpr ObjectDetectionMode operator|(ObjectDetectionMode a, ObjectDetectionMode b)
{
    return static_cast<ObjectDetectionMode>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

// Whether mode contains every flag of flags.
constexpr bool HasDetectionFlag(ObjectDetectionMode mode, ObjectDetectionMode flags)
{
    return (static_cast<int32_t>(mode) & static_cast<int32_t>(flags)) == static_cast<int32_t>(flags);
}
