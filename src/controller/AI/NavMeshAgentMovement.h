#pragma once
// A bot's legs: turns its navigation agent's plan into the stick input and facing a player would
// give, jumps across jump links, walks off drop-down links, and puts the planner back on the body
// after every frame and every landing. Nothing here moves the body itself.

#include "controller/AI/PathfindingMovement.h"
#include "controller/AI/RotationOverrideMode.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>

class CharacterLocomotion;
class Fall;
class Jump;

namespace Engine
{
class NavMeshAgent;
struct OffMeshLinkData;
class SceneObject;
} // namespace Engine

namespace Controller::AI
{

class NavMeshAgentMovement : public PathfindingMovement
{
public:
    RotationOverrideMode RotationOverride() const { return m_RotationOverride; }
    void SetRotationOverride(RotationOverrideMode mode) { m_RotationOverride = mode; }
    float ArrivedDistance() const { return m_ArrivedDistance; }
    void SetArrivedDistance(float distance) { m_ArrivedDistance = distance; }
    const std::string& ManualOffMeshLinkName() const { return m_ManualOffMeshLinkName; }
    void SetManualOffMeshLinkName(std::string name) { m_ManualOffMeshLinkName = std::move(name); }
    bool JumpAcrossManualOffMeshLink() const { return m_JumpAcrossManualOffMeshLink; }
    void SetJumpAcrossManualOffMeshLink(bool jump) { m_JumpAcrossManualOffMeshLink = jump; }
    float RotationSpeed() const { return m_RotationSpeed; }
    void SetRotationSpeed(float speed) { m_RotationSpeed = speed; }
    Engine::NavMeshAgent* NavigationAgent() const { return m_NavigationAgent.Get(); }

    glm::vec2 InputVector() const override { return m_InputVector; }
    glm::vec3 DeltaRotation() const override { return m_Rotation; }
    bool HasArrived() const override;
    bool SetDestination(const glm::vec3& target) override;
    glm::vec3 GetDestination() const override;
    bool Teleport(const glm::vec3& position) override;

    bool CanStartAbility() override;
    bool CanStopAbility() override;
    void UpdateAbility() override;
    void UpdatePosition() override;
    void UpdateAfterFrame() override;
    void OnCreated() override;
    void OnDeinitialize() override;

    // The link steps while the agent stands on a link; true when they replace this step's path steps.
    bool UpdateOffMeshLink();
    void OnGrounded(bool grounded);

protected:
    void OnAbilityStopped() override;

private:
    void SetListeners(bool add);
    void OnCharacterDeath(glm::vec3 position, glm::vec3 force, Engine::SceneObject* killer);
    void OnCharacterRevive();
    void OnCharacterAbilityActive(Ability* ability, bool active);
    // The body stands on the ground again (a landing, or the top of a climb): the link it was on
    // ends if it got there, and the plan goes on from where the body stands.
    void OnLanded();
    // The working facing and the input of a step along the path.
    void FollowPath(glm::quat& facing, glm::vec2& input);
    bool IsJumpLink() const;
    static bool ReachedLinkEnd(const CharacterLocomotion& locomotion, const Engine::OffMeshLinkData& link);
    bool IsGrounded() const;

    RotationOverrideMode m_RotationOverride = RotationOverrideMode::NoOverride;
    float m_ArrivedDistance = 0.2f;
    std::string m_ManualOffMeshLinkName = "Jump";
    bool m_JumpAcrossManualOffMeshLink = true;
    float m_RotationSpeed = 5.0f;
    Engine::Ref<Engine::NavMeshAgent> m_NavigationAgent;
    Jump* m_JumpAbility = nullptr;
    Fall* m_FallAbility = nullptr;
    glm::vec2 m_InputVector{0.0f};
    glm::vec3 m_Rotation{0.0f};
    bool m_UpdateRotation = false;
    int32_t m_ManualOffMeshLinkIndex = -1;
    bool m_Subscribed = false;
    // On a wall link: the wall found ahead, and the way straight into it.
    bool m_WallAhead = false;
    glm::vec3 m_WallDirection{0.0f};
};

} // namespace Controller::AI
