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

void ConeTwistJoint::SetLimits(float swing1, float swing2, float twist)
{
    m_Swing1 = swing1;
    m_Swing2 = swing2;
    m_Twist = twist;
    if (m_Constraint)
    {
        m_Constraint->setLimit(m_Swing1 * Math::Deg2Rad, m_Swing2 * Math::Deg2Rad, m_Twist * Math::Deg2Rad);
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
    bool ready = own && connected && own != connected && own->m_Body && connected->m_Body && own->m_Scene == m_Scene &&
                 connected->m_Scene == m_Scene;
    if (m_Constraint && (!ready || m_BuiltA != own || m_BuiltB != connected))
    {
        Drop();
    }
    if (ready && !m_Constraint)
    {
        Rebuild();
    }
}

void ConeTwistJoint::Rebuild()
{
    RigidBody& own = *OwnBody();
    RigidBody& connected = *m_Connected;
    // The joint frame: at the anchor, its x axis along the twist axis, in own body's frame; the
    // connected body's frame is the same world frame seen from that body as it is now.
    glm::vec3 axis = glm::length(m_Axis) > 1.0e-5f ? glm::normalize(m_Axis) : glm::vec3(1.0f, 0.0f, 0.0f);
    btQuaternion turn = shortestArcQuat(btVector3(1.0f, 0.0f, 0.0f), ToBt(axis));
    btTransform ownLocal(turn, ToBt(m_Anchor * GetTransform().LossyScale()));
    btTransform world = own.m_Body->getWorldTransform() * ownLocal;
    btTransform connectedLocal = connected.m_Body->getWorldTransform().inverse() * world;
    m_Constraint = std::make_unique<btConeTwistConstraint>(*own.m_Body, *connected.m_Body, ownLocal, connectedLocal);
    m_Constraint->setLimit(m_Swing1 * Math::Deg2Rad, m_Swing2 * Math::Deg2Rad, m_Twist * Math::Deg2Rad);
    m_Scene->World().addConstraint(m_Constraint.get(), true);
    m_BuiltA = &own;
    m_BuiltB = &connected;
}

} // namespace Engine
