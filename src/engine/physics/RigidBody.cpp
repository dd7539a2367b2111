/*
 * Holds a body's settings and passes them to its Bullet body while there is one. Enabling the
 * component hands it to the physics scene, and disabling or destroying it takes it out. Most
 * setters store the value and call ApplyMassAndFlags, which writes the whole set again, so they
 * also work before a Bullet body exists. Pose setters go through the scene, because Bullet places
 * a body by its centre of mass and the engine by the object's origin. MovePosition and
 * MoveRotation only leave a target for a later step.
 */
#include "engine/physics/RigidBody.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

using PhysicsConvert::ToBt;
using PhysicsConvert::ToGlm;

namespace
{
// Bullet keeps whatever it is given: one NaN in a pose or velocity and the body never moves again.
bool IsFinite(const glm::vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinite(const glm::quat& q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
} // namespace

// Defined here because the header only forward-declares the Bullet types its unique_ptr members
// have to delete.
RigidBody::RigidBody() = default;

RigidBody::~RigidBody()
{
    if (m_Scene)
    {
        m_Scene->RemoveBody(*this);
    }
}

void RigidBody::OnEnable()
{
    PhysicsWorld::Get().Scene().AddBody(*this);
}

void RigidBody::OnDisable()
{
    if (m_Scene)
    {
        m_Scene->RemoveBody(*this);
    }
}

// Can be called at any time and repeatedly. Without a Bullet body the settings simply stay in the
// members.
void RigidBody::ApplyMassAndFlags()
{
    if (!m_Body)
    {
        return;
    }
    btRigidBody& body = *m_Body;
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    // Bullet reads zero mass as immovable, so a dynamic body keeps a tiny one. Mass() still
    // returns the value that was set.
    float mass = std::max(m_Mass, 1.0e-6f);
    if (!m_Kinematic)
    {
        if (!m_Colliders.empty())
        {
            m_Compound->calculateLocalInertia(mass, inertia);
        }
        else
        {
            // There is no shape to work inertia out from, and zero inertia would mean the body
            // could not be turned. A mass of 10 gets 1 on each axis.
            inertia = btVector3(1.0f, 1.0f, 1.0f) * (mass * 0.1f);
        }
    }
    // Read before setMassProps, which marks a zero-mass body static; writing this saved value back
    // keeps that new mark off a kinematic body.
    int flags = body.getCollisionFlags();
    if (m_Kinematic)
    {
        body.setMassProps(0.0f, inertia);
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // With no collider it touches nothing (a ragdoll's bone at rest): asleep, the step leaves it
        // out; a collider coming back rebuilds the body and wakes it.
        body.forceActivationState(m_Colliders.empty() ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
        body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    }
    else
    {
        body.setMassProps(mass, inertia);
        body.setCollisionFlags(flags & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT));
        // Leaves the states the kinematic branch sets. It has to be forced, since Bullet's
        // ordinary setter will not leave DISABLE_DEACTIVATION. A sleeping dynamic body is also
        // woken here by a change of setting.
        if (body.getActivationState() == DISABLE_DEACTIVATION || body.getActivationState() == ISLAND_SLEEPING)
        {
            body.forceActivationState(ACTIVE_TAG);
        }
    }
    body.updateInertiaTensor();
    // Keeps Bullet from replacing this body's gravity with the world's, which is what lets a
    // single body go without.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    btVector3 gravity = m_Scene ? m_Scene->World().getGravity() : btVector3(0.0f, -9.81f, 0.0f);
    body.setGravity(m_UseGravity && !m_Kinematic ? gravity : btVector3(0.0f, 0.0f, 0.0f));
    body.setDamping(std::clamp(m_Drag, 0.0f, 1.0f), std::clamp(m_AngularDrag, 0.0f, 1.0f));
    body.setAngularFactor(m_FreezeRotation ? 0.0f : 1.0f);
    body.setSleepingThresholds(m_SleepLinear, m_SleepAngular);
    body.setCcdMotionThreshold(m_CcdRadius);
    body.setCcdSweptSphereRadius(m_CcdRadius);
    // The zero angular factor blocks new spin but does not remove spin the body already has.
    if (m_FreezeRotation)
    {
        body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    }
}

void RigidBody::SetMass(float mass)
{
    m_Mass = mass;
    ApplyMassAndFlags();
}

// Unlike the other setters this has the scene add the body again, so an unchanged value returns
// early to spare that work.
void RigidBody::SetKinematic(bool kinematic)
{
    if (m_Kinematic == kinematic)
    {
        return;
    }
    m_Kinematic = kinematic;
    if (m_Scene)
    {
        m_Scene->ReaddBody(*this);
    }
}

void RigidBody::SetUseGravity(bool useGravity)
{
    m_UseGravity = useGravity;
    ApplyMassAndFlags();
}

void RigidBody::SetFreezeRotation(bool freeze)
{
    m_FreezeRotation = freeze;
    ApplyMassAndFlags();
}

void RigidBody::SetDrag(float drag)
{
    m_Drag = drag;
    ApplyMassAndFlags();
}

void RigidBody::SetAngularDrag(float drag)
{
    m_AngularDrag = drag;
    ApplyMassAndFlags();
}

// One bad value rejects the pair, so the two thresholds never come from different calls.
void RigidBody::SetSleepThresholds(float linear, float angular)
{
    if (!std::isfinite(linear) || !std::isfinite(angular))
    {
        return;
    }
    m_SleepLinear = std::max(linear, 0.0f);
    m_SleepAngular = std::max(angular, 0.0f);
    ApplyMassAndFlags();
}

void RigidBody::SetCentreOfMass(const glm::vec3& local)
{
    if (!IsFinite(local) || local == m_CentreOfMass)
    {
        return;
    }
    if (!m_Body)
    {
        m_CentreOfMass = local;
        return;
    }
    m_Scene->Wake(*this);
    // The object's pose must be read before the centre changes. With an unrotated, unscaled object
    // at the origin and the centre going from (0, 0, 0) to (0, 1, 0), the object stays put and the
    // simulated origin moves to (0, 1, 0); read afterwards, the new offset would be taken from the
    // old pose and shift the object.
    const btTransform pose = PhysicsScene::ObjectPose(*this);
    m_CentreOfMass = local;
    m_Scene->Teleport(*m_Body, PhysicsScene::SimulatedPose(*this, pose));
    m_Scene->CentreOfMassChanged(*this);
}

glm::vec3 RigidBody::ScaledCentreOfMass() const
{
    return m_CentreOfMass * GetTransform().LossyScale();
}

void RigidBody::SetContinuousCollisionRadius(float radius)
{
    // A radius that is not finite switches the sweep off instead of keeping the old one.
    m_CcdRadius = std::isfinite(radius) ? std::max(radius, 0.0f) : 0.0f;
    ApplyMassAndFlags();
}

void RigidBody::SetSolverIterations(int iterations)
{
    m_SolverIterations = std::max(iterations, 1);
    // The count is shared by the scene, so it is only raised here: asking for 4 while it stands at
    // 10 leaves 10.
    if (m_Scene && m_Scene->SolverIterations() < m_SolverIterations)
    {
        m_Scene->SetSolverIterations(m_SolverIterations);
    }
}

glm::vec3 RigidBody::Velocity() const
{
    return m_Body ? ToGlm(m_Body->getLinearVelocity()) : glm::vec3(0.0f);
}

void RigidBody::SetVelocity(const glm::vec3& velocity)
{
    if (m_Body && !m_Kinematic && IsFinite(velocity))
    {
        m_Body->setLinearVelocity(ToBt(velocity));
        // Setting zero does not wake the body, so stopping one that is asleep lets it sleep on.
        if (velocity != glm::vec3(0.0f))
        {
            m_Body->activate(true);
        }
    }
}

glm::vec3 RigidBody::AngularVelocity() const
{
    return m_Body ? ToGlm(m_Body->getAngularVelocity()) : glm::vec3(0.0f);
}

void RigidBody::SetAngularVelocity(const glm::vec3& velocity)
{
    if (m_Body && !m_Kinematic && IsFinite(velocity))
    {
        m_Body->setAngularVelocity(ToBt(velocity));
        if (velocity != glm::vec3(0.0f))
        {
            m_Body->activate(true);
        }
    }
}

glm::vec3 RigidBody::Position() const
{
    // A parked body's Bullet pose may be out of date until this call.
    PhysicsScene::CatchUp(*this);
    return m_Body ? ToGlm(PhysicsScene::ObjectPose(*this).getOrigin()) : GetTransform().Position();
}

glm::quat RigidBody::Rotation() const
{
    PhysicsScene::CatchUp(*this);
    // Read straight from the body: the centre of mass offset shifts the origin but not the
    // rotation.
    return m_Body ? ToGlm(m_Body->getWorldTransform().getRotation()) : GetTransform().Rotation();
}

void RigidBody::SetPosition(const glm::vec3& position)
{
    if (!IsFinite(position))
    {
        return;
    }
    if (!m_Body)
    {
        GetTransform().SetPosition(position);
        return;
    }
    m_Scene->Wake(*this);
    // Only the origin is replaced, so the rotation is kept.
    btTransform pose = PhysicsScene::ObjectPose(*this);
    pose.setOrigin(ToBt(position));
    m_Scene->Teleport(*m_Body, PhysicsScene::SimulatedPose(*this, pose));
    m_Scene->MarkMoved(*this);
    m_MovedByCode = true;
    // A jump to a new place is drawn there, not slid to.
    m_SnapDrawing = true;
}

void RigidBody::SetRotation(const glm::quat& rotation)
{
    if (!IsFinite(rotation))
    {
        return;
    }
    if (!m_Body)
    {
        GetTransform().SetRotation(rotation);
        return;
    }
    m_Scene->Wake(*this);
    // Turning happens about the object's origin, so the centre of mass swings round it: a centre
    // at (0, 1, 0) turned 90 degrees about z ends at (-1, 0, 0).
    btTransform pose = PhysicsScene::ObjectPose(*this);
    pose.setRotation(ToBt(rotation));
    m_Scene->Teleport(*m_Body, PhysicsScene::SimulatedPose(*this, pose));
    m_Scene->MarkMoved(*this);
    m_MovedByCode = true;
}

void RigidBody::MovePosition(const glm::vec3& target)
{
    if (!IsFinite(target))
    {
        return;
    }
    // A later call before the target is used replaces it. Position and rotation are pending
    // separately.
    m_MovePosition = target;
    m_HasMovePosition = true;
}

void RigidBody::MoveRotation(const glm::quat& target)
{
    if (!IsFinite(target))
    {
        return;
    }
    m_MoveRotation = target;
    m_HasMoveRotation = true;
}

void RigidBody::AddForce(const glm::vec3& force)
{
    if (m_Body && !m_Kinematic && IsFinite(force))
    {
        m_Body->applyCentralForce(ToBt(force));
        m_Body->activate(true);
    }
}

void RigidBody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint)
{
    if (m_Body && !m_Kinematic && IsFinite(force) && IsFinite(worldPoint))
    {
        // Bullet wants the offset from the centre of mass, not a world point. A force (5, 0, 0)
        // applied 1 above the centre gives a torque of (0, 0, -5).
        m_Body->applyForce(ToBt(force), ToBt(worldPoint) - m_Body->getCenterOfMassPosition());
        m_Body->activate(true);
    }
}

void RigidBody::WakeUp()
{
    if (m_Body)
    {
        m_Scene->Wake(*this);
        m_Body->activate(true);
    }
}

bool RigidBody::IsSleeping() const
{
    // False without a Bullet body. A kinematic body with no colliders counts as sleeping, because
    // ApplyMassAndFlags puts it in that state.
    return m_Body && !m_Body->isActive();
}

} // namespace Engine
