/*
 * Rotates directions and quaternions into and out of a frame, tests mask bits, and limits angles
 * in degrees; ClampAngle measures its differences through ClampInnerAngle.
 */
#include "kitbase/Utils/MathUtility.h"

#include <cmath>

namespace Kitbase
{

glm::vec3 MathUtility::TransformDirection(const glm::vec3& direction, const glm::quat& rotation)
{
    return rotation * direction;
}

glm::vec3 MathUtility::InverseTransformDirection(const glm::vec3& direction, const glm::quat& rotation)
{
    return glm::inverse(rotation) * direction;
}

glm::quat MathUtility::InverseTransformQuaternion(const glm::quat& worldRotation, const glm::quat& rotation)
{
    return glm::inverse(worldRotation) * rotation;
}

bool MathUtility::InLayerMask(int32_t layer, int32_t layerMask)
{
    // Shift counts wrap at 32, negative layers included.
    const uint32_t bit = 1u << (static_cast<uint32_t>(layer) & 31u);
    return (static_cast<uint32_t>(layerMask) & bit) != 0;
}

float MathUtility::ClampInnerAngle(float angle)
{
    // One turn at most: 270 becomes -90, but 600 only comes down to 240.
    if (angle < -180.0f)
    {
        angle += 360.0f;
    }
    if (angle > 180.0f)
    {
        angle -= 360.0f;
    }
    return angle;
}

float MathUtility::ClampAngle(float angle, float deltaAngle, float min, float max)
{
    if (min == max)
    {
        return min;
    }
    const float target = angle + deltaAngle;
    const float toMin = ClampInnerAngle(min - angle);
    const float toMax = ClampInnerAngle(angle - max);
    // Only the bound nearer to the starting angle is enforced. With angle 175, delta 20, min 90
    // and max -170, toMin is -85 and toMax -15, so max is tested; the target 195 lies 5 past it
    // and -170 is returned.
    if (std::fabs(toMin) < std::fabs(toMax))
    {
        return ClampInnerAngle(min - target) > 0.0f ? min : target;
    }
    return ClampInnerAngle(target - max) > 0.0f ? max : target;
}

} // namespace Kitbase
