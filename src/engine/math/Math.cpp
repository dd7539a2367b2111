/*
 * Scalar, vector and quaternion helpers that keep no state. Angles are degrees at the interface
 * and become radians only for glm and the standard trigonometry. The larger functions build on the
 * small ones, so the fallbacks of Normalize, Angle and AngleAxis for tiny vectors decide how the
 * rotations behave on degenerate input.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

namespace Engine::Math
{

// A NaN fails both comparisons and comes back unchanged.
float Clamp(float value, float min, float max)
{
    return value < min ? min : (value > max ? max : value);
}

float Clamp01(float value)
{
    return Clamp(value, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}

float LerpUnclamped(float a, float b, float t)
{
    return a + (b - a) * t;
}

// Also works on a falling range: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25. Equal ends
// give 0 instead of a division by zero.
float InverseLerp(float a, float b, float value)
{
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

float MoveTowards(float current, float target, float maxDelta)
{
    // Snaps to the target when it is within reach, so a step never overshoots. A negative maxDelta
    // skips this and moves away.
    if (std::fabs(target - current) <= maxDelta)
    {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

bool Approximately(float a, float b)
{
    // The tolerance grows with the larger operand, while the fixed term keeps it from shrinking to
    // nothing near zero.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

// Zero counts as positive; the result is never 0.
float Sign(float value)
{
    return value >= 0.0f ? 1.0f : -1.0f;
}

float Repeat(float value, float length)
{
    // floor rounds down, so negatives wrap upwards: -30 with length 360 gives -30 + 360 = 330. The
    // clamp catches rounding just outside the range. length must not be 0.
    return Clamp(value - std::floor(value / length) * length, 0.0f, length);
}

float NormalizeAngle(float degrees)
{
    float result = std::fmod(degrees, 360.0f);
    if (result < 0.0f)
    {
        result += 360.0f;
    }
    // A tiny negative remainder plus 360 can round to exactly 360, which belongs at 0.
    return result >= 360.0f ? 0.0f : result;
}

// Picks the shorter way round, in (-180, 180]: from 350 to 10 the difference -340 wraps to 20, and
// from 10 to 350 it is 340 - 360 = -20.
float DeltaAngle(float current, float target)
{
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f)
    {
        delta -= 360.0f;
    }
    return delta;
}

float MoveTowardsAngle(float current, float target, float maxDelta)
{
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta)
    {
        return target;
    }
    // Steps towards the nearest equivalent of the target, so the result may leave 0..360: from 350
    // to 20 by 15 gives 365.
    return MoveTowards(current, current + delta, maxDelta);
}

float LerpAngle(float a, float b, float t)
{
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Magnitude(const glm::vec3& v)
{
    return std::sqrt(glm::dot(v, v));
}

float SqrMagnitude(const glm::vec3& v)
{
    return glm::dot(v, v);
}

glm::vec3 Normalize(const glm::vec3& v)
{
    float length = Magnitude(v);
    // Shorter vectors become exactly zero, which callers here test for.
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

float Distance(const glm::vec3& a, const glm::vec3& b)
{
    return Magnitude(a - b);
}

float Angle(const glm::vec3& from, const glm::vec3& to)
{
    float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < 1e-15f)
    {
        return 0.0f;
    }
    // Rounding can push the quotient slightly past 1, where acos returns NaN.
    float cosine = Clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Rad2Deg;
}

float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis)
{
    float angle = Angle(from, to);
    // Positive when the turn from one to the other is counterclockwise about axis; only the sign
    // depends on axis.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance)
{
    glm::vec3 delta = target - current;
    float distance = Magnitude(delta);
    // The zero test also guards the division below. A negative maxDistance moves away from the
    // target.
    if (distance == 0.0f || (maxDistance >= 0.0f && distance <= maxDistance))
    {
        return target;
    }
    return current + delta / distance * maxDistance;
}

glm::vec3 Project(const glm::vec3& v, const glm::vec3& onNormal)
{
    float lengthSquared = SqrMagnitude(onNormal);
    if (lengthSquared < Epsilon)
    {
        return glm::vec3(0.0f);
    }
    // Dividing by the squared length lets onNormal have any length: (3, 4, 0) on (2, 0, 0) is 6 /
    // 4 = 1.5 times it, so (3, 0, 0).
    return onNormal * (glm::dot(v, onNormal) / lengthSquared);
}

glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal)
{
    return v - Project(v, planeNormal);
}

glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength)
{
    float lengthSquared = SqrMagnitude(v);
    if (lengthSquared > maxLength * maxLength)
    {
        return v / std::sqrt(lengthSquared) * maxLength;
    }
    return v;
}

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t)
{
    return a + (b - a) * Clamp01(t);
}

// Turns the direction and blends the length separately: halfway from (2, 0, 0) to (0, 4, 0) points
// at 45 degrees with length 3.
glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t)
{
    t = Clamp01(t);
    float lengthA = Magnitude(a);
    float lengthB = Magnitude(b);
    if (lengthA < 1e-5f || lengthB < 1e-5f)
    {
        return Lerp(a, b, t);
    }
    glm::vec3 directionA = a / lengthA;
    glm::vec3 directionB = b / lengthB;
    float angle = Angle(directionA, directionB);
    glm::vec3 axis = glm::cross(directionA, directionB);
    // The cross product vanishes for equal and for opposite directions; the dot product tells them
    // apart.
    if (SqrMagnitude(axis) < 1e-12f)
    {
        if (glm::dot(directionA, directionB) > 0.0f)
        {
            return Lerp(a, b, t);
        }
        // Opposite directions: turn about any axis perpendicular to a.
        axis = glm::cross(directionA, std::fabs(directionA.x) < 0.9f ? Right : Up);
    }
    glm::quat turn = AngleAxis(angle * t, glm::normalize(axis));
    return (turn * directionA) * LerpUnclamped(lengthA, lengthB, t);
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis)
{
    glm::vec3 unit = Normalize(axis);
    if (SqrMagnitude(unit) == 0.0f)
    {
        return Identity;
    }
    return glm::angleAxis(degrees * Deg2Rad, unit);
}

// The rightmost factor acts first: z, then x, then y. EulerAngles relies on this order.
glm::quat Euler(const glm::vec3& degrees)
{
    glm::quat qx = glm::angleAxis(degrees.x * Deg2Rad, Right);
    glm::quat qy = glm::angleAxis(degrees.y * Deg2Rad, Up);
    glm::quat qz = glm::angleAxis(degrees.z * Deg2Rad, Forward);
    return qy * qx * qz;
}

glm::quat Euler(float x, float y, float z)
{
    return Euler(glm::vec3(x, y, z));
}

glm::vec3 EulerAngles(const glm::quat& rotation)
{
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    auto at = [&m](int row, int column) { return m[column][row]; };
    // In this order the element is -sin(x); the clamp keeps rounding from giving asin a NaN.
    float sinX = Clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::fabs(sinX) < 0.99999f)
    {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    }
    else
    {
        // Looking straight up or down: fold the roll into the heading.
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    return {NormalizeAngle(x * Rad2Deg), NormalizeAngle(y * Rad2Deg), NormalizeAngle(z * Rad2Deg)};
}

float Yaw(const glm::quat& rotation)
{
    return EulerAngles(rotation).y;
}

// Builds the columns right, up and forward. up is only a hint: y is recomputed from the other two,
// so the basis stays orthogonal.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up)
{
    glm::vec3 z = Normalize(forward);
    if (SqrMagnitude(z) == 0.0f)
    {
        return Identity;
    }
    glm::vec3 x = glm::cross(up, z);
    if (SqrMagnitude(x) < 1e-12f)
    {
        // Forward is parallel to up: any right vector perpendicular to forward will do.
        x = glm::cross(std::fabs(z.y) < 0.9f ? Up : Forward, z);
    }
    x = glm::normalize(x);
    glm::vec3 y = glm::cross(z, x);
    glm::mat3 basis(x, y, z);
    return glm::normalize(glm::quat_cast(basis));
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to)
{
    glm::vec3 a = Normalize(from);
    glm::vec3 b = Normalize(to);
    if (SqrMagnitude(a) == 0.0f || SqrMagnitude(b) == 0.0f)
    {
        return Identity;
    }
    glm::vec3 axis = glm::cross(a, b);
    if (SqrMagnitude(axis) < 1e-12f)
    {
        if (glm::dot(a, b) > 0.0f)
        {
            return Identity;
        }
        // Opposite vectors need a half turn about some perpendicular axis; the 0.9 test avoids
        // crossing a with a nearly parallel one.
        axis = glm::cross(a, std::fabs(a.x) < 0.9f ? Right : Up);
    }
    return AngleAxis(Angle(a, b), axis);
}

float Angle(const glm::quat& a, const glm::quat& b)
{
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    float dot = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    // The cutoff makes angles below about 0.16 degrees read as 0, and RotateTowards then lands on
    // its target.
    return dot > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(std::min(dot, 1.0f)) * Rad2Deg;
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t)
{
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees)
{
    float angle = Angle(from, to);
    if (angle == 0.0f)
    {
        return to;
    }
    // The allowed share of the whole angle: 30 of 90 degrees gives a third, capped at 1 so it
    // stops at the target.
    return glm::normalize(glm::slerp(from, to, std::min(1.0f, maxDegrees / angle)));
}

glm::quat Normalize(const glm::quat& q)
{
    float length = std::sqrt(glm::dot(q, q));
    return length > 1e-9f ? q / length : Identity;
}

} // namespace Engine::Math
