#pragma once
// Conversions between the engine's GLM values and Bullet's; only the physics sources include this.

#include <LinearMath/btTransform.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine::PhysicsConvert
{

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(const glm::vec3& position, const glm::quat& rotation)
{
    return btTransform(ToBt(rotation), ToBt(position));
}
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

} // namespace Engine::PhysicsConvert
