#pragma once
// Lets an airborne character grab a ledge ahead of it and climb onto it. The start rule probes for a
// ledge top between two heights, a near-vertical wall below it and room for the body; the climbing
// animation drives the body up and announces its end, and the character is then put on the ledge.

#include "controller/Character/Abilities/Ability.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace Engine
{
class CapsuleCollider;
}

class Jump;

class Hang : public Ability
{
public:
    Hang();

    // Configuration, set by the character template.
    Engine::CapsuleCollider* CharacterCollider() const { return m_CharacterCollider.Get(); }
    void SetCharacterCollider(Engine::CapsuleCollider* collider) { m_CharacterCollider = collider; }
    uint32_t LayerMask() const { return m_LayerMask; }
    void SetLayerMask(uint32_t mask) { m_LayerMask = mask; }
    const std::vector<glm::vec3>& ClimbOriginDown() const { return m_ClimbOriginDown; }
    void SetClimbOriginDown(std::vector<glm::vec3> origins) { m_ClimbOriginDown = std::move(origins); }
    void SetEndOffset(const glm::vec3& offset) { m_EndOffset = offset; }
    void SetStepHeight(float height) { m_StepHeight = height; }
    void SetWallAngleMax(float degrees) { m_WallAngleMax = degrees; }
    void SetGroundAngleMax(float degrees) { m_GroundAngleMax = degrees; }
    void SetClimbHeightMin(float height) { m_ClimbHeightMin = height; }
    void SetClimbHeightMax(float height) { m_ClimbHeightMax = height; }
    void SetMoveSpeed(float speed) { m_MoveSpeed = speed; }
    void SetStartPositionOffset(const glm::vec3& offset) { m_StartPositionOffset = offset; }

    // Where the last hang placed the character, and where it will end up on the ledge.
    const glm::vec3& StartPosition() const { return m_StartPosition; }
    const glm::vec3& EndPosition() const { return m_EndPosition; }

    bool CanStartAbility() override;
    bool ShouldBlockAbilityStart(Ability* startingAbility) override;
    bool ShouldStopActiveAbility(Ability* activeAbility) override;
    void UpdateInactiveAbility() override;
    void UpdatePosition() override;
    void UpdateRotation() override;
    void OnCreated() override;
    void OnDeinitialize() override;

protected:
    void OnAbilityStarted() override;
    void OnAbilityStopped() override;

private:
    bool CanClimb(const glm::vec3& climbOriginDown, Engine::RaycastHit& forwardRaycastHit,
                  glm::vec3& endPosition);
    // Corrects endPosition out of the ledge collider if the capsule would overlap it there.
    void CorrectPenetration(const Engine::RaycastHit& ground, glm::vec3& endPosition) const;
    // Whether the character's capsule, placed at that pose and swept along direction, hits anything.
    bool CharacterSweep(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& direction,
                        float distance, float inflate) const;
    void OnCharacterAnimatorClimbingComplete();

    Engine::Ref<Engine::CapsuleCollider> m_CharacterCollider;
    uint32_t m_LayerMask = 0;
    std::vector<glm::vec3> m_ClimbOriginDown;
    glm::vec3 m_EndOffset{0.0f, 0.0f, 0.2f};
    float m_StepHeight = 0.25f;
    float m_WallAngleMax = 5.0f;
    float m_GroundAngleMax = 60.0f;
    float m_ClimbHeightMin = 1.8f;
    float m_ClimbHeightMax = 2.5f;
    float m_MoveSpeed = 1.75f;
    glm::vec3 m_StartPositionOffset{0.0f, -1.475f, 0.0f};
    // Only the point and normal are kept; the collider is not held past the probe.
    Engine::RaycastHit m_ForwardRaycastHit;
    glm::vec3 m_StartPosition{0.0f};
    glm::vec3 m_EndPosition{0.0f};
    // Where the feet last stood before leaving the ground by a jump.
    float m_TakeOffHeight = 0.0f;
    // The character's jump, found once: a take-off is told apart from standing every step.
    const Jump* m_Jump = nullptr;
};
