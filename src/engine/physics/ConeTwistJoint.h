#pragma once
// Ties its object's rigid body to a connected body at an anchor, letting it swing inside a cone and
// twist about an axis within limits: the joints between ragdoll bones.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <glm/vec3.hpp>
#include <memory>

class btConeTwistConstraint;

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
    // Whether the constraint is in the world (both bodies are).
    bool IsConnected() const { return m_Constraint != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsScene;

    RigidBody* OwnBody() const;
    // Builds the constraint when both bodies are in the world, drops it when one is not.
    void Refresh();
    void Drop();
    void Rebuild();

    Ref<RigidBody> m_Connected;
    std::unique_ptr<btConeTwistConstraint> m_Constraint;
    PhysicsScene* m_Scene = nullptr;
    const RigidBody* m_BuiltA = nullptr;
    const RigidBody* m_BuiltB = nullptr;
    glm::vec3 m_Anchor{0.0f};
    glm::vec3 m_Axis{1.0f, 0.0f, 0.0f};
    glm::vec3 m_SwingAxis{0.0f};
    glm::vec3 m_ConnectedAnchor{0.0f};
    glm::vec3 m_ConnectedAxis{1.0f, 0.0f, 0.0f};
    glm::vec3 m_ConnectedSwingAxis{0.0f};
    bool m_HasConnectedFrame = false;
    float m_Swing1 = 45.0f;
    float m_Swing2 = 45.0f;
    float m_Twist = 20.0f;
};

} // namespace Engine
