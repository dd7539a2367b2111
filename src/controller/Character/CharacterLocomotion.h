#pragma once
// Moves one character under physics. Once per physics step its handler hands it input (Move) and
// then lets it turn that input into a displacement: motor throttle, wall deflection, gravity, ground
// sticking, low steps, decaying external forces and root motion, corrected by the active abilities.
// A step whose numbers break (not finite, or absurdly far) moves nothing and starts the motion afresh.

#include "controller/Character/ForceMode.h"
#include "engine/animation/IRootMotionReceiver.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

class AnimatorMonitor;
class CharacterAbilities;
class ILookSource;
class INetworkCharacter;

namespace Controller::Character::MovementTypes
{
class MovementType;
}

namespace Engine
{
class CapsuleCollider;
class Collider;
class RigidBody;
class SceneObject;
class Transform;
struct RaycastHit;
} // namespace Engine

class CharacterLocomotion : public Engine::Component, public Engine::IRootMotionReceiver
{
public:
    using MovementTypeBase = Controller::Character::MovementTypes::MovementType;

    CharacterLocomotion();
    ~CharacterLocomotion() override;

    // Configuration, set by the character template before the component is created.
    void AddMovementType(std::unique_ptr<MovementTypeBase> movementType);
    const std::vector<std::unique_ptr<MovementTypeBase>>& MovementTypes() const { return m_MovementTypes; }
    float AnimatorDirectionDamping() const { return m_AnimatorDirectionDamping; }
    void SetAnimatorDirectionDamping(float value) { m_AnimatorDirectionDamping = value; }
    float Stickness() const { return m_Stickness; }
    void SetStickness(float value) { m_Stickness = value; }
    float MotorDamping() const { return m_MotorDamping; }
    void SetMotorDamping(float value) { m_MotorDamping = value; }
    float MotorAirborneDamping() const { return m_MotorAirborneDamping; }
    void SetMotorAirborneDamping(float value) { m_MotorAirborneDamping = value; }
    const glm::vec3& MotorAcceleration() const { return m_MotorAcceleration; }
    void SetMotorAcceleration(const glm::vec3& value) { m_MotorAcceleration = value; }
    const glm::vec3& MotorAirborneAcceleration() const { return m_MotorAirborneAcceleration; }
    void SetMotorAirborneAcceleration(const glm::vec3& value) { m_MotorAirborneAcceleration = value; }
    const glm::vec3& GravityDirection() const { return m_GravityDirection; }
    void SetGravityDirection(const glm::vec3& value) { m_GravityDirection = value; }
    float GravityAcceleration() const { return m_GravityAcceleration; }
    void SetGravityAcceleration(float value) { m_GravityAcceleration = value; }
    float MaxGravitySpeed() const { return m_MaxGravitySpeed; }
    void SetMaxGravitySpeed(float value) { m_MaxGravitySpeed = value; }
    float ExternalForceDamping() const { return m_ExternalForceDamping; }
    void SetExternalForceDamping(float value) { m_ExternalForceDamping = value; }
    float ExternalForceAirDamping() const { return m_ExternalForceAirDamping; }
    void SetExternalForceAirDamping(float value) { m_ExternalForceAirDamping = value; }
    uint32_t CollisionLayerMask() const { return m_CollisionLayerMask; }
    void SetCollisionLayerMask(uint32_t mask) { m_CollisionLayerMask = mask; }
    float MaxStepHeight() const { return m_MaxStepHeight; }
    void SetMaxStepHeight(float value) { m_MaxStepHeight = value; }
    float StepSpeed() const { return m_StepSpeed; }
    void SetStepSpeed(float value) { m_StepSpeed = value; }
    float MinStepSlopeAngle() const { return m_MinStepSlopeAngle; }
    void SetMinStepSlopeAngle(float value) { m_MinStepSlopeAngle = value; }
    // Whether a run cut short by a wall goes on along it with what is left of the step, instead of
    // stopping at the wall (the bots rely on stopping: they meet the walls they climb squarely).
    bool WallSlide() const { return m_WallSlide; }
    void SetWallSlide(bool slide) { m_WallSlide = slide; }
    // Seconds over which the drawn body eases up after a step-up lifted the body at once.
    float StepSmoothingTime() const { return m_StepSmoothingTime; }
    void SetStepSmoothingTime(float seconds) { m_StepSmoothingTime = seconds; }
    Engine::CapsuleCollider* CharacterCollider() const { return m_CharacterCollider.Get(); }
    void SetCharacterCollider(Engine::CapsuleCollider* collider);
    Engine::Transform* CollidersRoot() const;
    void SetCollidersRoot(Engine::Transform* root);
    // The transform of the visible model (the camera follows it).
    Engine::Transform* Visual() const;
    void SetVisual(Engine::Transform* visual);

    // State of the current and last step.
    bool IsGrounded() const { return m_IsGrounded; }
    float Yaw() const { return m_Yaw; }
    // A heading that is not a number is ignored.
    void SetYaw(float yaw);
    const glm::quat& LookRotation() const { return m_LookRotation; }
    void SetLookRotation(const glm::quat& rotation) { m_LookRotation = rotation; }
    // The camera rig for the player; none for bots.
    ILookSource* LookSource() const { return m_LookSource.Get(); }
    const glm::vec3& AnimatorDeltaPosition() const { return m_AnimatorDeltaPosition; }
    void SetAnimatorDeltaPosition(const glm::vec3& delta) { m_AnimatorDeltaPosition = delta; }
    bool ForceRootMotionPosition() const { return m_ForceRootMotionPosition; }
    void SetForceRootMotionPosition(bool force) { m_ForceRootMotionPosition = force; }
    const std::vector<Engine::Ref<Engine::Collider>>& Colliders() const { return m_Colliders; }
    MovementTypeBase* MovementType() const { return m_MovementType; }
    Engine::RigidBody* Rigidbody() const { return m_Rigidbody.Get(); }
    const glm::vec3& Velocity() const { return m_Velocity; }
    float DeltaTime() const { return m_DeltaTime; }
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    // The displacement being built for the current step; abilities correct it in their hooks.
    const glm::vec3& MovementDirection() const { return m_MovementDirection; }
    void SetMovementDirection(const glm::vec3& direction) { m_MovementDirection = direction; }
    // The step's input vector (x sideways, y forward) after the movement type's transformation.
    const glm::vec2& InputVector() const { return m_InputVector; }
    void SetInputVector(const glm::vec2& input) { m_InputVector = input; }
    // Factor on the motor acceleration for this step only; back to 1 after every step. A factor that
    // is not a number is ignored.
    float SpeedMultiplier() const { return m_SpeedMultiplier; }
    void SetSpeedMultiplier(float multiplier);
    // How far below the body the visual is drawn this step while it eases up after a step-up.
    float DrawnStepOffset() const { return m_DrawnStepOffset; }

    // Records the input of the coming step; the handler calls it first in every physics step.
    virtual void Move(float horizontalMovement, float forwardMovement, float yaw, float deltaTime);
    // Performs the step recorded by Move; the handler calls it after the abilities' update.
    void UpdateLocomotion();
    // Sets the target heading and applies it at once.
    virtual void Rotate(float yaw);
    // Places the rigid body directly; nothing else is reset. A position that is not finite is ignored.
    void Teleport(const glm::vec3& position);
    // Adds to the decaying external force; the mode is accepted and ignored.
    virtual void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Clears the motion state (input, forces, root motion, velocity, gravity, throttle).
    virtual void ResetRotationPosition();
    // Selects the configured movement type of exactly this class; absent or current: nothing.
    void SetMovementType(const std::type_info* type);
    template <class T> void SetMovementType() { SetMovementType(&typeid(T)); }
    // The ground probe; touchGround asks for actual contact (a shorter probe).
    virtual bool CheckIsGrounded(bool touchGround);

    void OnRootMotion(const glm::vec3& delta) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    // Draws the visual eased over step-ups, between the last two steps' offsets.
    void OnUpdate() override;

    void SetIsGrounded(bool grounded) { m_IsGrounded = grounded; }
    virtual void UpdatePosition(bool isInputAllowed);
    virtual void UpdateRotation(bool isInputAllowed);
    virtual void UpdateMotorThrottle();
    virtual void CheckInputAllow(bool& allowPositionalInput, bool& allowRotationalInput);
    virtual void UpdateAnimator(bool allowPositionalInput, bool allowRotationalInput);

private:
    void SetListeners(bool add);
    void OnPerspectiveChanged(bool firstPerson);
    void OnCharacterAttachLookSource(ILookSource* lookSource);
    void UpdateGrounded();
    void DampExternalForce();
    void DeflectHorizontalCollisions();
    bool CollisionTest(const glm::vec3& direction, float distance, Engine::RaycastHit& hit) const;
    // What is left of a step cut short at a wall, turned along the wall's face.
    glm::vec3 SlideAlongWall(const glm::vec3& left, const glm::vec3& wallNormal) const;
    void DeflectVerticalCollisions();
    void StickToGround();
    // Where the body rests on support, the point the ground sweep found below it.
    float RestingHeight(const glm::vec3& support, float radius) const;
    void CheckSteps();
    bool FindStep(const glm::vec3& direction, const glm::vec3& lowerOrigin, const glm::vec3& upperOrigin,
                  float radius, bool& slope, float& height) const;
    void ApplyDisplacement();
    // Drops a step whose displacement is broken, and the momentum that made it.
    bool DisplacementIsSound(const glm::vec3& position) const;
    void DropBrokenStep();
    void EaseStepOffset(float climbed);
    bool HasAuthority() const;
    bool StepIsValid() const;
    float CapsuleRadius() const;
    float CapsuleHeight() const;
    glm::vec3 CapsuleCentreWorld() const;
    Engine::Transform& CapsuleTransform() const;

    bool m_IsGrounded = false;
    float m_Yaw = 0.0f;
    glm::quat m_LookRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Ref<ILookSource> m_LookSource;
    glm::vec3 m_AnimatorDeltaPosition{0.0f};
    bool m_ForceRootMotionPosition = false;

    std::vector<std::unique_ptr<MovementTypeBase>> m_MovementTypes;
    float m_AnimatorDirectionDamping = 4.0f;
    float m_Stickness = 0.2f;
    float m_MotorDamping = 0.27f;
    float m_MotorAirborneDamping = 0.3f;
    glm::vec3 m_MotorAcceleration{0.18f, 0.0f, 0.18f};
    glm::vec3 m_MotorAirborneAcceleration{0.12f, 0.0f, 0.12f};
    glm::vec3 m_GravityDirection{0.0f, -1.0f, 0.0f};
    float m_GravityAcceleration = 0.01f;
    float m_MaxGravitySpeed = 1.0f;
    float m_ExternalForceDamping = 0.1f;
    float m_ExternalForceAirDamping = 0.05f;
    uint32_t m_CollisionLayerMask = 1u;
    float m_MaxStepHeight = 0.5f;
    float m_StepSpeed = 0.1f;
    float m_MinStepSlopeAngle = 75.0f;
    float m_StepSmoothingTime = 0.06f;
    bool m_WallSlide = false;
    Engine::Ref<Engine::CapsuleCollider> m_CharacterCollider;
    Engine::Ref<Engine::SceneObject> m_CollidersRoot;
    Engine::Ref<Engine::SceneObject> m_Visual;

    Engine::Ref<AnimatorMonitor> m_AnimatorMonitor;
    Engine::Ref<Engine::RigidBody> m_Rigidbody;
    std::vector<Engine::Ref<Engine::Collider>> m_Colliders;
    Engine::Ref<CharacterAbilities> m_CharacterAbilities;
    Engine::Ref<INetworkCharacter> m_NetworkCharacter;
    float m_SpeedMultiplier = 1.0f;
    glm::vec3 m_MovementDirection{0.0f};
    glm::vec2 m_InputVector{0.0f};
    float m_DeltaTime = 0.0f;
    glm::quat m_PrevMotorRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_PrevPosition{0.0f};
    glm::vec3 m_Velocity{0.0f};
    float m_GravityAmount = 0.0f;
    glm::vec3 m_Gravity{0.0f};
    glm::vec3 m_MotorThrottle{0.0f};
    glm::vec3 m_ExternalForce{0.0f};
    glm::vec2 m_AnimatorDirection{0.0f};
    MovementTypeBase* m_MovementType = nullptr;
    std::unordered_map<std::type_index, size_t> m_MovementTypeMap;
    // The ground sweep of this step, kept while the step runs: the grounded check and the contact
    // check share origin, radius and direction and differ only in length, so one sweep answers both.
    bool m_GroundProbeOpen = false;
    bool m_GroundProbeKnown = false;
    glm::vec3 m_GroundProbeOrigin{0.0f};
    glm::vec3 m_GroundProbeDirection{0.0f};
    float m_GroundProbeRadius = 0.0f;
    float m_GroundProbeLength = 0.0f;
    bool m_GroundProbeHit = false;
    float m_GroundProbeDistance = 0.0f;
    // Height climbed by this step's step-up, and the drawn offset of the last two steps.
    float m_StepClimb = 0.0f;
    float m_DrawnStepOffset = 0.0f;
    float m_PreviousDrawnStepOffset = 0.0f;
};
