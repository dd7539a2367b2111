#pragma once
// Ties its object's rigid body to a connected body at an anchor, letting it swing inside a cone and
// twist about an axis within limits: the joints between ragdoll bones.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>
#include <memory>

class btTypedConstraint;

namespace Engine
{

class PhysicsScene;
class RigidBody;

class ConeTwistJoint final : public Component
{
public:
    ConeTwistJoint();
    ~ConeTwistJoint() override;

    RigidBody* ConnectedBody() const { return m_Connected.Get(); }
    void SetConnectedBody(RigidBody* body);
    // Anchor and twist axis in this object's local frame.
    const glm::vec3& Anchor() const { return m_Anchor; }
    void SetAnchor(const glm::vec3& anchor);
    const glm::vec3& Axis() const { return m_Axis; }
    void SetAxis(const glm::vec3& axis);
    // The axis the first swing limit tilts the twist axis toward (made perpendicular to the twist
    // axis); the second swing limit tilts it toward their cross product. Zero: any perpendicular.
    const glm::vec3& SwingAxis() const { return m_SwingAxis; }
    void SetSwingAxis(const glm::vec3& axis);
    // The joint frame as fixed in the connected body's local frame: the anchor, and where the twist
    // and swing axes point when the joint sits at the centre of its cone. Without it the frame is
    // taken from the pose the bodies have whenever the joint is built, so the cone is centred on
    // whatever pose that is.
    void SetConnectedFrame(const glm::vec3& anchor, const glm::vec3& axis, const glm::vec3& swingAxis);
    void ClearConnectedFrame();
    bool HasConnectedFrame() const { return m_HasConnectedFrame; }
    // Limits in degrees: the two half-angles of the swing cone and the twist either way.
    void SetLimits(float swing1, float swing2, float twist);
    float Swing1() const { return m_Swing1; }
    float Swing2() const { return m_Swing2; }
    float Twist() const { return m_Twist; }
    // A hinge swings only about the axis across the twist and swing axes, within the first swing
    // limit either way of the cone's centre, and does not twist: a knee or an elbow. It holds its
    // plane far more firmly than a flat cone does when a heavy body lands on a light one.
    bool IsHinge() const { return m_Hinge; }
    void SetHinge(bool hinge);
    // Whether the constraint is in the world: both bodies are, and at least one of them is dynamic.
    bool IsConnected() const { return m_Constraint != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsScene;

    RigidBody* OwnBody() const;
    // Builds the constraint when both bodies are in the world and one moves freely, drops it when not.
    void Refresh();
    void Drop();
    void Rebuild();
    void ApplyLimits();

    Ref<RigidBody> m_Connected;
    std::unique_ptr<btTypedConstraint> m_Constraint;
    PhysicsScene* m_Scene = nullptr;
    RigidBody* m_BuiltA = nullptr;
    RigidBody* m_BuiltB = nullptr;
    glm::vec3 m_Anchor{0.0f};
    glm::vec3 m_Axis{1.0f, 0.0f, 0.0f};
    glm::vec3 m_SwingAxis{0.0f};
    glm::vec3 m_ConnectedAnchor{0.0f};
    glm::vec3 m_ConnectedAxis{1.0f, 0.0f, 0.0f};
    glm::vec3 m_ConnectedSwingAxis{0.0f};
    bool m_HasConnectedFrame = false;
    bool m_Hinge = false;
    float m_Swing1 = 45.0f;
    float m_Swing2 = 45.0f;
    float m_Twist = 20.0f;
};

} // namespace Engine
