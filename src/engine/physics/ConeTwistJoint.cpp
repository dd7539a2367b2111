#include "engine/physics/ConeTwistJoint.h"

#include "engine/math/Math.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

namespace Engine
{

using PhysicsConvert::ToBt;

ConeTwistJoint::ConeTwistJoint() = default;

ConeTwistJoint::~ConeTwistJoint()
{
    if (m_Scene)
    {
        m_Scene->RemoveJoint(*this);
    }
}

void ConeTwistJoint::OnEnable()
{
    PhysicsWorld::Get().Scene().AddJoint(*this);
}

void ConeTwistJoint::OnDisable()
{
    if (m_Scene)
    {
        m_Scene->RemoveJoint(*this);
    }
}

void ConeTwistJoint::SetConnectedBody(RigidBody* body)
{
    m_Connected = body;
    Drop();
}

void ConeTwistJoint::SetAnchor(const glm::vec3& anchor)
{
    m_Anchor = anchor;
    Drop();
}

void ConeTwistJoint::SetAxis(const glm::vec3& axis)
{
    m_Axis = axis;
    Drop();
}

void ConeTwistJoint::SetSwingAxis(const glm::vec3& axis)
{
    m_SwingAxis = axis;
    Drop();
}

void ConeTwistJoint::SetConnectedFrame(const glm::vec3& anchor, const glm::vec3& axis, const glm::vec3& swingAxis)
{
    m_ConnectedAnchor = anchor;
    m_ConnectedAxis = axis;
    m_ConnectedSwingAxis = swingAxis;
    m_HasConnectedFrame = true;
    Drop();
}

void ConeTwistJoint::ClearConnectedFrame()
{
    m_HasConnectedFrame = false;
    Drop();
}

void ConeTwistJoint::SetLimits(float swing1, float swing2, float twist)
{
    m_Swing1 = swing1;
    m_Swing2 = swing2;
    m_Twist = twist;
    ApplyLimits();
}

void ConeTwistJoint::SetHinge(bool hinge)
{
    m_Hinge = hinge;
    Drop();
}

void ConeTwistJoint::ApplyLimits()
{
    if (!m_Constraint)
    {
        return;
    }
    if (m_Hinge)
    {
        const float swing = m_Swing1 * Math::Deg2Rad;
        static_cast<btHingeConstraint&>(*m_Constraint).setLimit(-swing, swing);
    }
    else
    {
        static_cast<btConeTwistConstraint&>(*m_Constraint)
            .setLimit(m_Swing1 * Math::Deg2Rad, m_Swing2 * Math::Deg2Rad, m_Twist * Math::Deg2Rad);
    }
}

RigidBody* ConeTwistJoint::OwnBody() const
{
    return GetComponent<RigidBody>();
}

void ConeTwistJoint::Drop()
{
    if (m_Constraint && m_Scene)
    {
        // Bodies resting against the limit may be asleep; letting go should let them move.
        m_Constraint->getRigidBodyA().activate(true);
        m_Constraint->getRigidBodyB().activate(true);
        m_Scene->World().removeConstraint(m_Constraint.get());
        m_Scene->JointDropped(*m_BuiltA);
        m_Scene->JointDropped(*m_BuiltB);
    }
    m_Constraint.reset();
    m_BuiltA = nullptr;
    m_BuiltB = nullptr;
    if (m_Scene)
    {
        m_Scene->MarkJointsDirty();
    }
}

void ConeTwistJoint::Refresh()
{
    RigidBody* own = OwnBody();
    RigidBody* connected = m_Connected.Get();
    // Between two kinematic bodies a joint holds nothing, and Bullet would still look at it for every
    // island of every step: a crowd of animated ragdolls would cost in the square of its size.
    bool ready = own && connected && own != connected && own->m_Body && connected->m_Body && own->m_Scene == m_Scene &&
                 connected->m_Scene == m_Scene && (!own->m_Kinematic || !connected->m_Kinematic);
    if (m_Constraint && (!ready || m_BuiltA != own || m_BuiltB != connected))
    {
        Drop();
    }
    if (ready && !m_Constraint)
    {
        Rebuild();
    }
}

namespace
{
// Bullet's joint frame: x along the twist axis, y along the swing axis made perpendicular to it.
btMatrix3x3 JointBasis(const glm::vec3& twist, const glm::vec3& swing)
{
    btVector3 x = glm::length(twist) > 1.0e-5f ? ToBt(glm::normalize(twist)) : btVector3(1.0f, 0.0f, 0.0f);
    btVector3 y = ToBt(swing) - x * x.dot(ToBt(swing));
    if (y.length2() < 1.0e-8f)
    {
        // No swing axis given: the y axis that the shortest turn from x onto the twist axis carries.
        y = quatRotate(shortestArcQuat(btVector3(1.0f, 0.0f, 0.0f), x), btVector3(0.0f, 1.0f, 0.0f));
    }
    y.normalize();
    btVector3 z = x.cross(y);
    return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}
} // namespace

void ConeTwistJoint::Rebuild()
{
    RigidBody& own = *OwnBody();
    RigidBody& connected = *m_Connected;
    // Woken first: the frames below may be taken from their poses.
    m_Scene->JointBuilt(own, connected);
    // The joint frame: at the anchor, its x axis along the twist axis, in own body's frame; the
    // connected body's frame is either configured or the same world frame seen from that body now.
    // Bullet's bodies sit at their centres of mass; the anchors are given from the objects' origins.
    btTransform ownLocal(JointBasis(m_Axis, m_SwingAxis),
                         ToBt(m_Anchor * GetTransform().LossyScale() - own.ScaledCentreOfMass()));
    btTransform connectedLocal;
    if (m_HasConnectedFrame)
    {
        connectedLocal = btTransform(JointBasis(m_ConnectedAxis, m_ConnectedSwingAxis),
                                     ToBt(m_ConnectedAnchor * connected.GetTransform().LossyScale() -
                                          connected.ScaledCentreOfMass()));
    }
    else
    {
        btTransform world = own.m_Body->getWorldTransform() * ownLocal;
        connectedLocal = connected.m_Body->getWorldTransform().inverse() * world;
    }
    if (m_Hinge)
    {
        // Bullet's hinge turns about its frame's z axis: the one across the twist and swing axes.
        m_Constraint = std::make_unique<btHingeConstraint>(*own.m_Body, *connected.m_Body, ownLocal, connectedLocal);
    }
    else
    {
        m_Constraint = std::make_unique<btConeTwistConstraint>(*own.m_Body, *connected.m_Body, ownLocal, connectedLocal);
    }
    ApplyLimits();
    m_Scene->World().addConstraint(m_Constraint.get(), true);
    m_BuiltA = &own;
    m_BuiltB = &connected;
}

} // namespace Engine
