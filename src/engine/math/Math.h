#pragma once
// The game's maths conventions on GLM: metres and degrees, y up, z forward, x right (left-handed),
// Euler angles applied in the order z, x, y, headings as Euler y in [0, 360).

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine::Math
{

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Epsilon = 1.401298e-45f;

inline const glm::vec3 Forward{0.0f, 0.0f, 1.0f};
inline const glm::vec3 Back{0.0f, 0.0f, -1.0f};
inline const glm::vec3 Up{0.0f, 1.0f, 0.0f};
inline const glm::vec3 Down{0.0f, -1.0f, 0.0f};
inline const glm::vec3 Right{1.0f, 0.0f, 0.0f};
inline const glm::vec3 Left{-1.0f, 0.0f, 0.0f};
inline const glm::quat Identity{1.0f, 0.0f, 0.0f, 0.0f};

// Scalars
float Clamp(float value, float min, float max);
float Clamp01(float value);
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
bool Approximately(float a, float b);
float Sign(float value); // 1 for zero and positive, -1 for negative
// value wrapped into [0, length).
float Repeat(float value, float length);
// An angle brought into [0, 360).
float NormalizeAngle(float degrees);
// The shortest difference target − current in [−180, 180].
float DeltaAngle(float current, float target);
float MoveTowardsAngle(float current, float target, float maxDelta);
float LerpAngle(float a, float b, float t);

// Vectors
float Magnitude(const glm::vec3& v);
float SqrMagnitude(const glm::vec3& v);
// The unit vector, or the zero vector when the length is at most 1e-5.
glm::vec3 Normalize(const glm::vec3& v);
float Distance(const glm::vec3& a, const glm::vec3& b);
// Unsigned angle in degrees; 0 when either vector is (nearly) zero.
float Angle(const glm::vec3& from, const glm::vec3& to);
// Angle in degrees, signed by the rotation's sense about axis.
float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance);
glm::vec3 Project(const glm::vec3& v, const glm::vec3& onNormal);
glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal);
glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength);
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);
// Spherical interpolation of directions (magnitudes are interpolated linearly).
glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t);

// Rotations
// Rotation from Euler angles in degrees, applied z first, then x, then y.
glm::quat Euler(const glm::vec3& degrees);
glm::quat Euler(float x, float y, float z);
// Euler angles in degrees, each in [0, 360), such that Euler(result) equals the rotation.
glm::vec3 EulerAngles(const glm::quat& rotation);
// Heading (Euler y) of a rotation in [0, 360).
float Yaw(const glm::quat& rotation);
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
// Rotation whose z axis looks along forward with y as close to up as possible; identity for a zero forward.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = Up);
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);
// Angle in degrees between two rotations.
float Angle(const glm::quat& a, const glm::quat& b);
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
glm::quat Normalize(const glm::quat& q);

} // namespace Engine::Math
