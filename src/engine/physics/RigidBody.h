#pragma once
// Makes its scene object move under physics: dynamic (forces, gravity, collisions) or kinematic
// (moved by code, pushing dynamic bodies). The colliders at or below it move with it. Poses,
// velocities and forces that are not finite are ignored.

#include "engine/scene/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

class btRigidBody;
class btCompoundShape;

namespace Engine
{

class Collider;
class PhysicsScene;

class RigidBody final : public Component
{
public:
    RigidBody();
    ~RigidBody() override;

    float Mass() const { return m_Mass; }
    void SetMass(float mass);
    bool IsKinematic() const { return m_Kinematic; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return m_UseGravity; }
    void SetUseGravity(bool useGravity);
    bool FreezeRotation() const { return m_FreezeRotation; }
    void SetFreezeRotation(bool freeze);
    float Drag() const { return m_Drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float drag);
    int SolverIterations() const { return m_SolverIterations; }
    // Bullet's iteration count is world-wide: the world uses the largest any body asks for.
    void SetSolverIterations(int iterations);

    // Below both speeds (m/s, rad/s) for two seconds a body may fall asleep, with everything it
    // touches or is jointed to. Bullet's own are 0.8 and 1.0.
    void SetSleepThresholds(float linear, float angular);

    // Where the mass sits, in the object's local frame (the origin unless set): gravity and the
    // body's turning act about it. A limb whose object sits at its joint wants it at the limb's middle.
    const glm::vec3& CentreOfMass() const { return m_CentreOfMass; }
    void SetCentreOfMass(const glm::vec3& local);
    // Swept collision for small fast bodies: a sphere of this radius is swept along any step that
    // moves the body farther than the radius, so it cannot pass through thin walls. Zero: off.
    float ContinuousCollisionRadius() const { return m_CcdRadius; }
    void SetContinuousCollisionRadius(float radius);

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& velocity);

    // The body's pose; setting it teleports the body at once (the transform follows after the step).
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    // Moves to target in the next step: a kinematic body sweeps there pushing dynamic bodies; a
    // dynamic body is placed there and the solver resolves any overlap.
    void MovePosition(const glm::vec3& target);
    void MoveRotation(const glm::quat& target);

    // A force for the next step (not an impulse), at the centre or at a world point.
    void AddForce(const glm::vec3& force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint);
    void WakeUp();
    bool IsSleeping() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BodyInterpolation;
    friend class PhysicsScene;
    friend class PhysicsQueries;
    friend class CollisionEvents;
    friend class ConeTwistJoint;

    void ApplyMassAndFlags();
    // The centre of mass from the object's origin, in the object's rotated frame, scaled.
    glm::vec3 ScaledCentreOfMass() const;

    std::unique_ptr<btCompoundShape> m_Compound;
    std::unique_ptr<btRigidBody> m_Body;
    PhysicsScene* m_Scene = nullptr;
    size_t m_SceneIndex = 0;
    // Solid colliders in compound child order.
    std::vector<Collider*> m_Colliders;
    // Trigger colliders that follow the body.
    std::vector<Collider*> m_Triggers;
    uint64_t m_Signature = 0;
    int m_Depth = 0;
    float m_Mass = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    float m_CcdRadius = 0.0f;
    float m_SleepLinear = 0.8f;
    float m_SleepAngular = 1.0f;
    glm::vec3 m_CentreOfMass{0.0f};
    int m_SolverIterations = 6;
    bool m_Kinematic = false;
    bool m_UseGravity = true;
    bool m_FreezeRotation = false;
    bool m_CompoundDirty = true;
    bool m_CheckColliders = true;
    // On the scene's lists for the next sync: its pose to check, its compound to rebuild, its
    // triggers to place.
    bool m_Queued = false;
    bool m_CompoundQueued = false;
    bool m_FollowQueued = false;
    bool m_HasMovePosition = false;
    bool m_HasMoveRotation = false;
    bool m_MovedByCode = false;
    glm::vec3 m_MovePosition{0.0f};
    glm::quat m_MoveRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // The poses of the last two steps, which drawing goes between; a teleport starts afresh.
    glm::vec3 m_PreviousStepPosition{0.0f};
    glm::quat m_PreviousStepRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_LastStepPosition{0.0f};
    glm::quat m_LastStepRotation{1.0f, 0.0f, 0.0f, 0.0f};
    uint64_t m_RecordedSignature = 0;
    bool m_StepRecorded = false;
    bool m_SnapDrawing = true;
    // Joints built on it (as either body).
    int m_BuiltJoints = 0;
    // Kinematic with nothing to hit, touch or hold (an animated ragdoll bone): its transform is not
    // watched and its Bullet pose is brought up to date only when something reads it.
    bool m_Parked = false;
    bool m_ParkQueued = false;
};

} // namespace Engine
