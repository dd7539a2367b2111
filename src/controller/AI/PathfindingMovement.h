#pragma once
// The contract of a movement ability that follows a path: it produces what the player's stick and
// facing would be, and the locomotion moves the body with them as it would for the player.

#include "controller/Character/Abilities/Ability.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Controller::AI
{

class PathfindingMovement : public Ability
{
public:
    PathfindingMovement();

    bool AllowMovementInAir() const { return m_AllowMovementInAir; }
    void SetAllowMovementInAir(bool allow) { m_AllowMovementInAir = allow; }

    bool IsConcurrent() const override { return true; }

    // Input for the locomotion: x to the right, y forward, in the character's frame.
    virtual glm::vec2 InputVector() const = 0;
    // The facing as Euler angles in degrees; only the yaw is used.
    virtual glm::vec3 DeltaRotation() const = 0;
    virtual bool HasArrived() const = 0;
    virtual bool SetDestination(const glm::vec3& target) = 0;
    virtual glm::vec3 GetDestination() const = 0;
    virtual bool Teleport(const glm::vec3& position) = 0;
    virtual void SetDestinationRotation(const glm::quat& rotation) {}

    void UpdateAbility() override;
    void UpdateRotation() override;

protected:
    bool InputAllowed() const;

private:
    bool m_AllowMovementInAir = true;
};

} // namespace Controller::AI
