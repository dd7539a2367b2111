/*
 * Compares flattened directions by dot product to tell whether a body is turned, and when fast
 * enough also moving, the right way for a jump.
 */
#include "controller/AI/LinkJump.h"

#include "controller/Character/CharacterLocomotion.h"
#include "engine/math/Math.h"

#include <glm/geometric.hpp>

namespace Controller::AI
{

namespace
{
constexpr float JumpFacingCosine = 0.9f;
constexpr float JumpHeadingCosine = 0.7f;
// Slower than this, the way the body moves does not matter.
constexpr float JumpTurnSpeed = 1.5f;
constexpr float WallFacingCosine = 0.9986f;

glm::vec3 FlatForward(const CharacterLocomotion& locomotion)
{
    const glm::vec3 forward = locomotion.Rotation() * Engine::Math::Forward;
    return Engine::Math::Normalize(glm::vec3(forward.x, 0.0f, forward.z));
}
} // namespace

bool LinkJump::ReadyToJump(const CharacterLocomotion& locomotion, const glm::vec3& toEnd)
{
    const glm::vec3 across = Engine::Math::Normalize(glm::vec3(toEnd.x, 0.0f, toEnd.z));
    if (across == glm::vec3(0.0f))
    {
        // Normalize gave zero, and no dot product with zero could reach the thresholds: the jump
        // would wait forever.
        return true;
    }
    const glm::vec3 velocity(locomotion.Velocity().x, 0.0f, locomotion.Velocity().z);
    const float speed = glm::length(velocity);
    const bool facing = glm::dot(FlatForward(locomotion), across) >= JumpFacingCosine;
    // The speed test comes first, so a standing body is never divided by zero. At speed 3 with 2.4
    // of it toward the end, 0.8 passes.
    const bool heading = speed < JumpTurnSpeed || glm::dot(velocity / speed, across) >= JumpHeadingCosine;
    return facing && heading;
}

bool LinkJump::FacesWall(const CharacterLocomotion& locomotion, const glm::vec3& into)
{
    // A shorter into lowers the product, so it must have unit length.
    return glm::dot(FlatForward(locomotion), into) >= WallFacingCosine;
}

} // namespace Controller::AI
