#pragma once
// Rotation and angle arithmetic for look and camera code (unit quaternions, degrees), and the
// layer-mask test.

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Kitbase
{

class MathUtility
{
public:
    static glm::vec3 TransformDirection(const glm::vec3& direction, const glm::quat& rotation);
    static glm::vec3 InverseTransformDirection(const glm::vec3& direction, const glm::quat& rotation);
    // inverse(worldRotation) * rotation.
    static glm::quat InverseTransformQuaternion(const glm::quat& worldRotation, const glm::quat& rotation);
    // Whether bit (layer modulo 32) of layerMask is set.
    static bool InLayerMask(int32_t layer, int32_t layerMask);
    // Into [-180, 180] with at most one correction each way.
    static float ClampInnerAngle(float angle);
    // angle moved by deltaAngle without leaving the arc from min to max.
    static float ClampAngle(float angle, float deltaAngle, float min, float max);
};

} // namespace Kitbase
