/*
 * Mirrors the scene's rigid bodies, colliders and joints in a Bullet world and carries the
 * simulated poses back to the transforms. Additions and transform changes mostly fill queues,
 * which Sync works off in a fixed order: bodies, colliders, compound shapes, requested moves,
 * followers, joints, then parking. A solid collider under a body becomes a child of that body's
 * compound shape; static colliders and triggers get a Bullet object of their own. After Step,
 * WriteBack stores the results and renews the signatures by which later syncs tell outside changes
 * from the step's own. Flags on the objects mirror membership of the queues and must change
 * together with them.
 */
#include "engine/physics/PhysicsScene.h"

#include "engine/physics/BodyInterpolation.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CollisionEvents.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace Engine
{

using PhysicsConvert::ToBt;
using PhysicsConvert::ToGlm;

// Pairs objects whose layers collide in the matrix. A proxy's filter group holds its layer bits (a
// body: the union of its solid colliders'); a zero filter mask marks a trigger, which never pairs
// (triggers are found by the world's own overlap pass). Static and kinematic objects never pair with
// each other.
class PhysicsScene::LayerFilter final : public btOverlapFilterCallback
{
public:
    explicit LayerFilter(const PhysicsScene& scene) : m_Scene(scene) {}

    // Bullet asks this when two bounds begin to overlap. The group and mask it reads are those
    // given when the proxy was made, or updated by RebuildCompound and UpdateFilter.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override
    {
        if (proxy0->m_collisionFilterMask == 0 || proxy1->m_collisionFilterMask == 0)
        {
            return false;
        }
        auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        if (object0->isStaticOrKinematicObject() && object1->isStaticOrKinematicObject())
        {
            return false;
        }
        auto layers0 = static_cast<uint32_t>(proxy0->m_collisionFilterGroup);
        auto layers1 = static_cast<uint32_t>(proxy1->m_collisionFilterGroup);
        // Groups may hold several layers: 0b101 merges the rows of layers 0 and 2, and one shared
        // bit with the other group is enough. A group of 0 matches nothing.
        return (m_Scene.CollidingLayers(layers0) & layers1) != 0;
    }

private:
    const PhysicsScene& m_Scene;
};

// The world is given raw pointers to the dispatcher, broadphase, solver and configuration, which
// this object owns, so they have to exist before it.
PhysicsScene::PhysicsScene()
    : m_Configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      m_Dispatcher(std::make_unique<btCollisionDispatcher>(m_Configuration.get())),
      m_Broadphase(std::make_unique<btDbvtBroadphase>()),
      m_Solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      m_World(std::make_unique<btDiscreteDynamicsWorld>(m_Dispatcher.get(), m_Broadphase.get(), m_Solver.get(),
                                                        m_Configuration.get())),
      m_Filter(std::make_unique<LayerFilter>(*this)), m_EmptyShape(std::make_unique<btEmptyShape>())
{
    // Full rows: layers collide with one another until SetLayerCollision clears a bit.
    std::fill(std::begin(m_LayerRows), std::end(m_LayerRows), ~0u);
    m_World->setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // The step then refreshes bounds just for active objects, which is why code here that places
    // an object updates its bounds itself.
    m_World->setForceUpdateAllAabbs(false);
    m_World->getPairCache()->setOverlapFilterCallback(m_Filter.get());
    btContactSolverInfo& info = m_World->getSolverInfo();
    info.m_numIterations = 10;
    // Overlap is corrected apart from the velocities, so pushing a body out of a wall does not
    // fling it away.
    info.m_splitImpulse = 1;
    // Characters are placed into walls by move-position each step; contacts push them out within a
    // step or two rather than letting them sink in (the default 0.2 settles 4 steps' worth deep).
    info.m_erp2 = 0.8f;
    m_Colliders.reserve(1024);
    m_Bodies.reserve(256);
    m_WriteOrder.reserve(256);
    m_ChangedTransforms.reserve(256);
    m_WalkStack.reserve(64);
    m_QueuedBodies.reserve(256);
    m_QueuedColliders.reserve(1024);
    m_DirtyCompounds.reserve(256);
    m_Followers.reserve(256);
    m_ParkChecks.reserve(256);
}

PhysicsScene::~PhysicsScene()
{
    // The runtime removes its objects before its systems; anything left is let go here.
    while (!m_Joints.empty())
    {
        RemoveJoint(*m_Joints.back());
    }
    // Colliders go before bodies because Detach edits the lists of the body that holds them. With
    // those lists empty, RemoveBody has nothing to hand back to the queue.
    while (!m_Colliders.empty())
    {
        Collider& collider = *m_Colliders.back();
        Detach(collider);
        collider.GetTransform().Unwatch();
        collider.m_Scene = nullptr;
        collider.m_Queued = false;
        m_Colliders.pop_back();
    }
    while (!m_Bodies.empty())
    {
        RemoveBody(*m_Bodies.back());
    }
    // Reports still waiting are acknowledged, so no transform keeps one outstanding with nobody
    // left to work it off.
    for (Transform* transform : m_ChangedTransforms)
    {
        transform->AcknowledgeChange();
    }
}

// Mixes the address and version of each transform from t upward, so a move or a new parent along
// the chain changes the result. The stop transform itself is left out: a collider on its body's
// own object gets the bare starting value, and moving the body does not count as moving the
// collider on it. A null stop goes up to the root.
uint64_t PhysicsScene::ChainSignature(const Transform* t, const Transform* stop)
{
    uint64_t hash = 0xcbf29ce484222325ull;
    for (; t && t != stop; t = t->Parent())
    {
        hash = (hash ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t))) * 0x100000001b3ull;
        hash = (hash ^ t->Version()) * 0x100000001b3ull;
    }
    return hash;
}

// Joins the matrix rows of the set bits, lowest first. The last line of the loop clears the bit
// just used: 1010 becomes 1000, then 0, so layers 1 and 3 are read.
uint32_t PhysicsScene::CollidingLayers(uint32_t layers) const
{
    uint32_t result = 0;
    while (layers)
    {
        int layer = std::countr_zero(layers);
        result |= m_LayerRows[layer];
        layers &= layers - 1;
    }
    return result;
}

void PhysicsScene::SetLayerCollision(int a, int b, bool collide)
{
    // Out of range numbers are ignored, as shifting by them would be undefined. Both rows are
    // written below so that the matrix gives the same answer whichever object comes first.
    if (a < 0 || a >= 32 || b < 0 || b >= 32)
    {
        return;
    }
    if (collide)
    {
        m_LayerRows[a] |= 1u << b;
        m_LayerRows[b] |= 1u << a;
    }
    else
    {
        m_LayerRows[a] &= ~(1u << b);
        m_LayerRows[b] &= ~(1u << a);
    }
}

// A standalone object already holds its world pose; a collider inside a compound gets it worked
// out from its body's current pose and its own offset.
btTransform PhysicsScene::ColliderTransform(const Collider& collider)
{
    return collider.m_Object ? collider.m_Object->getWorldTransform() : ColliderTransformFromParts(collider);
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsScene::AddCollider(Collider& collider)
{
    // Registers the collider without building anything: shape and attachment wait for the next
    // Sync, which the dirty flag forces to attach it. The stored index lets RemoveCollider take it
    // out without a search.
    collider.m_Scene = this;
    collider.m_SceneIndex = m_Colliders.size();
    collider.m_AttachmentDirty = true;
    collider.m_Body = nullptr;
    m_Colliders.push_back(&collider);
    collider.GetTransform().Watch();
    QueueCollider(collider);
}

void PhysicsScene::MarkDirty(Collider& collider)
{
    QueueCollider(collider);
}

void PhysicsScene::MarkMoved(RigidBody& body)
{
    QueueFollow(body);
}

void PhysicsScene::QueueCollider(Collider& collider)
{
    // The flag keeps the list free of duplicates. Sync clears it just before working on the
    // collider.
    if (!collider.m_Queued)
    {
        collider.m_Queued = true;
        m_QueuedColliders.push_back(&collider);
    }
}

void PhysicsScene::QueueBody(RigidBody& body)
{
    if (!body.m_Queued)
    {
        body.m_Queued = true;
        m_QueuedBodies.push_back(&body);
    }
}

void PhysicsScene::QueueFollow(RigidBody& body)
{
    // Followers are triggers, which have Bullet objects of their own and must be moved after the
    // body. Solid colliders move with the compound.
    if (!body.m_FollowQueued && !body.m_Triggers.empty())
    {
        body.m_FollowQueued = true;
        m_Followers.push_back(&body);
    }
}

void PhysicsScene::MarkCompoundDirty(RigidBody& body)
{
    // Two flags, because a compound can be rebuilt while it still waits in the list: one says the
    // children are out of date, the other that the body is listed.
    body.m_CompoundDirty = true;
    if (!body.m_CompoundQueued)
    {
        body.m_CompoundQueued = true;
        m_DirtyCompounds.push_back(&body);
    }
}

void PhysicsScene::OnTransformChanged(Transform& changed)
{
    if (m_WritingBack)
    {
        // The step's own result: bodies take their signatures from it right after.
        changed.AcknowledgeChange();
        return;
    }
    m_ChangedTransforms.push_back(&changed);
}

void PhysicsScene::OnTransformUnwatched(Transform& transform)
{
    // The list holds plain pointers, so a transform that stops being watched must leave it.
    std::erase(m_ChangedTransforms, &transform);
}

// Walks down with an explicit stack, which is shared, so this must not be entered again while it
// runs. With reattach, the colliders found must look for their body afresh; without it, a mark
// already set stays.
void PhysicsScene::QueueCollidersBelow(Transform& transform, bool reattach)
{
    m_WalkStack.clear();
    m_WalkStack.push_back(&transform);
    while (!m_WalkStack.empty())
    {
        Transform& current = *m_WalkStack.back();
        m_WalkStack.pop_back();
        // Watches further down also bring the walk here, so the component scan is kept for objects
        // with a watch of their own.
        if (current.OwnWatchCount() > 0)
        {
            for (const auto& component : current.Owner().Components())
            {
                // Components not registered with this scene are passed over, including those that
                // have yet to be added.
                if (auto* collider = dynamic_cast<Collider*>(component.get());
                    collider && collider->m_Scene == this)
                {
                    collider->m_AttachmentDirty = collider->m_AttachmentDirty || reattach;
                    QueueCollider(*collider);
                }
                else if (auto* body = dynamic_cast<RigidBody*>(component.get());
                         body && body->m_Scene == this)
                {
                    QueueBody(*body);
                }
            }
        }
        for (Transform* child : current.Children())
        {
            // A child that is not watched is skipped together with its subtree, which keeps large
            // unphysical hierarchies cheap.
            if (child->IsWatched())
            {
                m_WalkStack.push_back(child);
            }
        }
    }
}

void PhysicsScene::CollectChanged()
{
    // An animated skeleton reports most of its bones at once: the walk below the topmost changed
    // one reaches every watched thing under the others, so only the topmost are walked.
    m_ChangedRoots.clear();
    for (Transform* changed : m_ChangedTransforms)
    {
        bool covered = false;
        // This reads the reported state of the ancestors, so the roots must be picked before the
        // loop below acknowledges anything. If hips, spine and head have all reported, hips covers
        // the other two and one walk is made.
        for (const Transform* above = changed->Parent(); above && !covered; above = above->Parent())
        {
            covered = above->ChangeReported();
        }
        if (!covered)
        {
            m_ChangedRoots.push_back(changed);
        }
    }
    // Acknowledged first: a change made while the queues are worked is reported afresh.
    for (Transform* changed : m_ChangedTransforms)
    {
        changed->AcknowledgeChange();
    }
    m_ChangedTransforms.clear();
    for (Transform* root : m_ChangedRoots)
    {
        // No forced reattachment: a collider that came under another parent has a new signature,
        // and SyncCollider then looks up its body anyway.
        QueueCollidersBelow(*root, false);
    }
}

void PhysicsScene::RemoveCollider(Collider& collider)
{
    if (collider.m_Scene != this)
    {
        return;
    }
    Detach(collider);
    if (collider.m_Queued)
    {
        collider.m_Queued = false;
        std::erase(m_QueuedColliders, &collider);
    }
    collider.GetTransform().Unwatch();
    size_t index = collider.m_SceneIndex;
    // The last collider fills the gap and learns its new index, so the order of the list is not
    // kept. If the removed one is last, it is copied onto itself and then popped.
    m_Colliders[index] = m_Colliders.back();
    m_Colliders[index]->m_SceneIndex = index;
    m_Colliders.pop_back();
    collider.m_Scene = nullptr;
    if (m_Events)
    {
        // Told last, when the collider is already out of the world and the lists. There may be no
        // event system attached.
        m_Events->ColliderRemoved(collider);
    }
}

void PhysicsScene::AddBody(RigidBody& body)
{
    body.m_Scene = this;
    body.m_SceneIndex = m_Bodies.size();
    m_Bodies.push_back(&body);
    body.m_Compound = std::make_unique<btCompoundShape>();
    const Transform& transform = body.GetTransform();
    btTransform pose = ToBt(transform.Position(), transform.Rotation());
    // No motion state: poses go in through Sync and come out through WriteBack. The compound has
    // to exist first, since the body keeps a pointer to it.
    btRigidBody::btRigidBodyConstructionInfo info(body.m_Mass, nullptr, body.m_Compound.get());
    info.m_startWorldTransform = SimulatedPose(body, pose);
    body.m_Body = std::make_unique<btRigidBody>(info);
    body.m_Body->setUserPointer(&body);
    body.m_Body->setUserIndex(BodyObject);
    body.m_Signature = ChainSignature(&transform, nullptr);
    body.m_CompoundDirty = true;
    body.m_CheckColliders = true;
    // Fills the compound, with the empty shape if it has no colliders yet, so that the mass and
    // flags below are applied to a body with a finished shape.
    RebuildCompound(body);
    body.ApplyMassAndFlags();
    m_World->addRigidBody(body.m_Body.get(), static_cast<int>(BodyLayers(body)), -1);
    // Repeated because adding can set the body's gravity and activation state itself. The call
    // before it is needed as well, since Bullet reads the flags while adding.
    body.ApplyMassAndFlags();
    body.GetTransform().Watch();
    // Colliders below it, static or on a body higher up, now belong to it.
    QueueCollidersBelow(body.GetTransform(), true);
    QueueParkCheck(body);
    m_JointsDirty = true;
}

void PhysicsScene::RemoveBody(RigidBody& body)
{
    if (body.m_Scene != this)
    {
        return;
    }
    // Joints go first because their Bullet constraints refer to the body being taken away.
    DropJointsOf(body);
    // Its colliders go to the next body up, or become static, at the next sync.
    while (!body.m_Colliders.empty())
    {
        // Detach erases the collider from this list, which is what ends the loop. It also marks it
        // for reattachment, so the queued sync finds its next owner.
        Collider& collider = *body.m_Colliders.back();
        Detach(collider);
        QueueCollider(collider);
    }
    while (!body.m_Triggers.empty())
    {
        Collider& trigger = *body.m_Triggers.back();
        Detach(trigger);
        QueueCollider(trigger);
    }
    // The queues are cleaned after the loops above, because Detach puts the body back on the
    // compound and parking lists.
    if (body.m_Queued)
    {
        std::erase(m_QueuedBodies, &body);
    }
    if (body.m_CompoundQueued)
    {
        std::erase(m_DirtyCompounds, &body);
    }
    if (body.m_FollowQueued)
    {
        std::erase(m_Followers, &body);
    }
    if (body.m_ParkQueued)
    {
        std::erase(m_ParkChecks, &body);
    }
    body.m_Queued = false;
    body.m_CompoundQueued = false;
    body.m_FollowQueued = false;
    body.m_ParkQueued = false;
    BodyInterpolation::Forget(body);
    m_JointsDirty = true;
    // Park already gave up the watch, and a second Unwatch would upset the count.
    if (!body.m_Parked)
    {
        body.GetTransform().Unwatch();
    }
    body.m_Parked = false;
    m_World->removeRigidBody(body.m_Body.get());
    size_t index = body.m_SceneIndex;
    m_Bodies[index] = m_Bodies.back();
    m_Bodies[index]->m_SceneIndex = index;
    m_Bodies.pop_back();
    // The rigid body points at the compound, so it is destroyed first.
    body.m_Body.reset();
    body.m_Compound.reset();
    body.m_Scene = nullptr;
}

void PhysicsScene::ReaddBody(RigidBody& body)
{
    // Re-added at its current pose; parked again at the next sync if it is still kinematic.
    Unpark(body);
    QueueParkCheck(body);
    // Bullet sorts bodies by their flags when they are added, so a change between kinematic and
    // dynamic takes effect by leaving and entering again.
    m_World->removeRigidBody(body.m_Body.get());
    body.ApplyMassAndFlags();
    m_World->addRigidBody(body.m_Body.get(), static_cast<int>(BodyLayers(body)), -1);
    body.ApplyMassAndFlags();
    // The joints stay registered; the dirty mark makes the next Sync refresh them against the body
    // as it is now.
    DropJointsOf(body);
    m_JointsDirty = true;
}

void PhysicsScene::DropJointsOf(const RigidBody& body)
{
    for (ConeTwistJoint* joint : m_Joints)
    {
        if (joint->m_BuiltA == &body || joint->m_BuiltB == &body)
        {
            joint->Drop();
        }
    }
}

void PhysicsScene::AddJoint(ConeTwistJoint& joint)
{
    joint.m_Scene = this;
    m_Joints.push_back(&joint);
    m_JointsDirty = true;
}

void PhysicsScene::RemoveJoint(ConeTwistJoint& joint)
{
    joint.Drop();
    std::erase(m_Joints, &joint);
    joint.m_Scene = nullptr;
}

void PhysicsScene::MarkAttachmentDirty(Collider& collider)
{
    collider.m_AttachmentDirty = true;
    QueueCollider(collider);
}

RigidBody* PhysicsScene::FindBody(const Collider& collider) const
{
    // Starts at the collider's own object and takes the nearest body above. A body not registered
    // here does not end the search.
    for (const Transform* t = &collider.GetTransform(); t; t = t->Parent())
    {
        RigidBody* body = t->Owner().GetComponent<RigidBody>();
        if (body && body->m_Scene == this)
        {
            return body;
        }
    }
    return nullptr;
}

uint32_t PhysicsScene::BodyLayers(const RigidBody& body) const
{
    uint32_t layers = 0;
    for (const Collider* collider : body.m_Colliders)
    {
        // A body with colliders on layers 0 and 3 gets 1 | 8 = 9. Triggers are not counted, as
        // they have proxies of their own.
        layers |= 1u << collider->Owner().Layer();
    }
    // None: a body without solid colliders pairs with nothing. Kept in a pair, a kinematic one (a
    // ragdolled character's own body, its capsule off) would wake every body it overlaps each step.
    return layers;
}

// ---------------------------------------------------------------------------------------------
// Attachment

void PhysicsScene::Attach(Collider& collider, RigidBody* body)
{
    if (body)
    {
        // Its pose places the collider and its bounds.
        Unpark(*body);
    }
    // The collider must come here detached, with its shape and offset already worked out, because
    // both are used at once below.
    collider.m_Body = body;
    collider.m_AttachmentDirty = false;
    collider.m_SyncedLayer = collider.Owner().Layer();
    if (body && !collider.m_Trigger)
    {
        // The index matches the place in the body's list; RebuildCompound adds the children in
        // that order and numbers them again. The compound itself is changed later in the Sync,
        // once for however many colliders joined.
        collider.m_ChildIndex = static_cast<int>(body->m_Colliders.size());
        body->m_Colliders.push_back(&collider);
        MarkCompoundDirty(*body);
        return;
    }
    if (body)
    {
        // A trigger belongs to the body but not to its compound, where it would share the body's
        // filter and contact response.
        body->m_Triggers.push_back(&collider);
    }
    AddStandaloneObject(collider);
}

void PhysicsScene::AddStandaloneObject(Collider& collider)
{
    collider.m_Object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *collider.m_Object;
    object.setCollisionShape(collider.m_Shape.get());
    object.setUserPointer(&collider);
    object.setUserIndex(ColliderObject);
    // One that follows a body is kinematic because it will be moved by code; without a body it is
    // static.
    int flags = collider.m_Body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (collider.m_Trigger)
    {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object.setCollisionFlags(flags);
    object.setWorldTransform(ColliderTransformFromParts(collider));
    // Asleep: the step leaves its bounds alone; the world refreshes them when it moves.
    object.forceActivationState(ISLAND_SLEEPING);
    int layers = static_cast<int>(1u << collider.Owner().Layer());
    // A mask of 0 is the trigger mark that LayerFilter looks for.
    m_World->addCollisionObject(&object, layers, collider.m_Trigger ? 0 : -1);
}

btTransform PhysicsScene::ObjectPose(const RigidBody& body)
{
    // Bullet keeps a body's pose at its centre of mass, the scene at the object's origin. With an
    // unrotated body and a centre of mass 1 up, a Bullet height of 5 means an object height of 4.
    const btTransform& pose = body.m_Body->getWorldTransform();
    return btTransform(pose.getBasis(), pose.getOrigin() - pose.getBasis() * ToBt(body.ScaledCentreOfMass()));
}

btTransform PhysicsScene::SimulatedPose(const RigidBody& body, const btTransform& objectPose)
{
    // The opposite of ObjectPose: an object at height 4 with that same centre of mass goes to
    // Bullet as 5. Poses must pass through this on the way in and ObjectPose on the way out.
    return btTransform(objectPose.getBasis(),
                       objectPose.getOrigin() + objectPose.getBasis() * ToBt(body.ScaledCentreOfMass()));
}

btTransform PhysicsScene::ChildTransform(const Collider& collider, const RigidBody& body)
{
    // Children are placed from the compound's origin, which is the centre of mass: an offset of 3
    // up with the centre of mass 1 up becomes 2.
    return ToBt(collider.m_OffsetPosition - body.ScaledCentreOfMass(), collider.m_OffsetRotation);
}

// The stored offset is relative to the body when there is one and is otherwise already the world
// pose, so its meaning depends on the attachment it was computed for.
btTransform PhysicsScene::ColliderTransformFromParts(const Collider& collider)
{
    btTransform offset = ToBt(collider.m_OffsetPosition, collider.m_OffsetRotation);
    if (collider.m_Body && collider.m_Body->m_Body)
    {
        return ObjectPose(*collider.m_Body) * offset;
    }
    return offset;
}

// Undoes either kind of attachment but keeps the shape and the registration. A collider attached
// to nothing passes through with just its marks reset.
void PhysicsScene::Detach(Collider& collider)
{
    if (collider.m_Object)
    {
        // The world holds a plain pointer to the object, so it is taken out before it is
        // destroyed.
        m_World->removeCollisionObject(collider.m_Object.get());
        collider.m_Object.reset();
    }
    if (RigidBody* body = collider.m_Body)
    {
        std::erase(body->m_Triggers, &collider);
        if (std::erase(body->m_Colliders, &collider) > 0)
        {
            MarkCompoundDirty(*body);
        }
        // Losing its last collider or trigger may be what allows the body to park.
        QueueParkCheck(*body);
    }
    collider.m_Body = nullptr;
    collider.m_ChildIndex = -1;
    collider.m_AttachmentDirty = true;
}

void PhysicsScene::RebuildCompound(RigidBody& body)
{
    btCompoundShape& compound = *body.m_Compound;
    // Taken from the end, so the remaining indices stay valid while the children go.
    while (compound.getNumChildShapes() > 0)
    {
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    }
    for (size_t i = 0; i < body.m_Colliders.size(); ++i)
    {
        Collider& collider = *body.m_Colliders[i];
        collider.m_ChildIndex = static_cast<int>(i);
        compound.addChildShape(ChildTransform(collider, body), collider.m_Shape.get());
    }
    if (body.m_Colliders.empty())
    {
        // Without solid colliders an empty shape stands in, so the compound still has a child.
        compound.addChildShape(btTransform::getIdentity(), m_EmptyShape.get());
    }
    compound.recalculateLocalAabb();
    body.m_CompoundDirty = false;
    // Rebuilt at once (a new body): no longer waiting on the list.
    if (body.m_CompoundQueued)
    {
        body.m_CompoundQueued = false;
        std::erase(m_DirtyCompounds, &body);
    }
    // There is no proxy while AddBody is still setting the body up, or when parking took it away;
    // both paths give it its layers when they create one.
    if (btBroadphaseProxy* proxy = body.m_Body->getBroadphaseHandle())
    {
        // Algorithms cached for the body's pairs were built for the old children, so they are
        // released before the next step can use them.
        m_World->getPairCache()->cleanProxyFromPairs(proxy, m_Dispatcher.get());
        proxy->m_collisionFilterGroup = static_cast<int>(BodyLayers(body));
        body.ApplyMassAndFlags();
        m_World->updateSingleAabb(body.m_Body.get());
    }
}

// ---------------------------------------------------------------------------------------------
// Synchronisation

void PhysicsScene::Sync(bool beforeStep)
{
    CollectChanged();
    // Bodies first: their colliders are placed relative to them. A body moved by code queues its
    // colliders and triggers, so the list may grow while it is worked.
    for (size_t i = 0; i < m_QueuedBodies.size(); ++i)
    {
        SyncBody(*m_QueuedBodies[i]);
    }
    for (size_t i = 0; i < m_QueuedColliders.size(); ++i)
    {
        Collider& collider = *m_QueuedColliders[i];
        collider.m_Queued = false;
        SyncCollider(collider);
    }
    m_QueuedColliders.clear();
    // Cleared after the collider pass and not during the body pass, because SyncCollider reads the
    // check mark to learn that its body has moved.
    for (RigidBody* body : m_QueuedBodies)
    {
        body->m_Queued = false;
        body->m_CheckColliders = false;
    }
    m_QueuedBodies.clear();
    for (size_t i = 0; i < m_DirtyCompounds.size(); ++i)
    {
        RigidBody& body = *m_DirtyCompounds[i];
        // Cleared before the rebuild: RebuildCompound erases a body still marked as queued from
        // this very list, which would shift the entries being walked.
        body.m_CompoundQueued = false;
        if (body.m_CompoundDirty)
        {
            RebuildCompound(body);
        }
    }
    m_DirtyCompounds.clear();
    if (beforeStep)
    {
        for (RigidBody* body : m_Bodies)
        {
            ApplyPendingMoves(*body);
        }
    }
    // After the moves, which queue followers of their own, so triggers are placed where their
    // bodies finally are.
    for (RigidBody* body : m_Followers)
    {
        body->m_FollowQueued = false;
        FollowBody(*body);
    }
    m_Followers.clear();
    if (m_JointsDirty)
    {
        // Cleared before the refresh, so a mark set while the joints are worked on stays for the
        // next Sync.
        m_JointsDirty = false;
        SyncJoints();
    }
    // Last, because attachments and joints settled above decide whether a body may park. Unpark
    // does nothing for a body that is awake.
    for (RigidBody* body : m_ParkChecks)
    {
        body->m_ParkQueued = false;
        if (Parkable(*body))
        {
            Park(*body);
        }
        else
        {
            Unpark(*body);
        }
    }
    m_ParkChecks.clear();
}

void PhysicsScene::SyncJoints()
{
    for (ConeTwistJoint* joint : m_Joints)
    {
        joint->Refresh();
    }
}

void PhysicsScene::SyncBody(RigidBody& body)
{
    // A parked body has no watch and takes its pose when it wakes.
    if (body.m_Parked)
    {
        return;
    }
    const Transform& transform = body.GetTransform();
    uint64_t signature = ChainSignature(&transform, nullptr);
    // WriteBack stores the signature after a step, so a body moved by the simulation matches here
    // and is not taken for one teleported by code.
    if (signature == body.m_Signature)
    {
        return;
    }
    body.m_Signature = signature;
    const btTransform pose = SimulatedPose(body, ToBt(transform.Position(), transform.Rotation()));
    if (body.m_Kinematic && body.m_Colliders.empty())
    {
        // Nothing of it can be hit or touched, so its bounds may wait until a collider comes back
        // (the rebuild refreshes them): every animated ragdoll bone passes here every frame.
        body.m_Body->setWorldTransform(pose);
        body.m_Body->setInterpolationWorldTransform(pose);
    }
    else
    {
        Teleport(*body.m_Body, pose);
    }
    // The colliders' own signatures stop below the body, so they look unchanged; this mark makes
    // SyncCollider place them again.
    body.m_CheckColliders = true;
    body.m_SnapDrawing = true;
    for (Collider* collider : body.m_Colliders)
    {
        QueueCollider(*collider);
    }
    for (Collider* trigger : body.m_Triggers)
    {
        QueueCollider(*trigger);
    }
    QueueFollow(body);
}

// Works from cheap to costly: an unchanged collider returns after comparing signatures, a moved
// one gets a new offset, and a new shape or body leads to a full detach and attach.
void PhysicsScene::SyncCollider(Collider& collider)
{
    const Transform& transform = collider.GetTransform();
    RigidBody* body = collider.m_Body;
    // Measured up to the body that holds it now, so it shows movement against the body. A static
    // collider is measured to the root.
    uint64_t signature = ChainSignature(&transform, body ? &body->GetTransform() : nullptr);
    bool changed = signature != collider.m_Signature || collider.m_AttachmentDirty || collider.m_ShapeDirty ||
                   (body && body->m_CheckColliders);
    if (!changed)
    {
        // A layer change leaves the transforms alone, so the signature does not show it and it is
        // checked separately.
        if (collider.m_SyncedLayer != collider.Owner().Layer())
        {
            UpdateFilter(collider);
        }
        return;
    }
    RigidBody* wanted = FindBody(collider);
    bool reattach = collider.m_AttachmentDirty || wanted != body;
    if (reattach)
    {
        Detach(collider);
        body = wanted;
        // With another body the chain ends elsewhere, so the old value could not be compared at
        // the next Sync.
        signature = ChainSignature(&transform, body ? &body->GetTransform() : nullptr);
    }
    collider.m_Signature = signature;

    // Shape pose relative to the body's object, or in the world when static.
    glm::vec3 scale = transform.LossyScale();
    glm::vec3 position = transform.TransformPoint(collider.m_Centre);
    glm::quat rotation = transform.Rotation();
    if (body)
    {
        const Transform& bodyTransform = body->GetTransform();
        glm::quat inverse = glm::inverse(bodyTransform.Rotation());
        // Taken into the body's frame: an unrotated body at x = 10 and a collider centre at x = 12
        // give an offset of 2.
        position = inverse * (position - bodyTransform.Position());
        rotation = inverse * rotation;
    }
    collider.m_OffsetPosition = position;
    collider.m_OffsetRotation = rotation;

    // Keeps the old shape alive until this method returns, since a standalone object still points
    // at it until Detach removes that object.
    std::unique_ptr<btCollisionShape> retired;
    if (collider.m_ShapeDirty || !collider.m_Shape || scale != collider.m_BuiltScale)
    {
        retired = std::move(collider.m_Shape);
        // The shape is built from positive sizes even when the object is mirrored. The signed
        // scale is what is remembered, so a flip alone also leads to a rebuild.
        collider.m_Shape = collider.BuildShape(glm::abs(scale));
        collider.m_BuiltScale = scale;
        collider.m_ShapeDirty = false;
        if (!reattach)
        {
            // Re-adding the shape drops the pairs and algorithms made for the old one.
            Detach(collider);
            reattach = true;
        }
    }
    if (reattach)
    {
        Attach(collider, body);
        return;
    }
    if (collider.m_Object)
    {
        if (!body)
        {
            PlaceStandalone(collider);
        }
    }
    else if (body)
    {
        btCompoundShape& compound = *body->m_Compound;
        // The index can be trusted just while the compound matches the body's list. After a
        // removal it might name another child, so a dirty compound is left to the rebuild.
        if (!body->m_CompoundDirty && collider.m_ChildIndex >= 0 && collider.m_ChildIndex < compound.getNumChildShapes())
        {
            compound.updateChildTransform(collider.m_ChildIndex, ChildTransform(collider, *body), true);
            m_World->updateSingleAabb(body->m_Body.get());
        }
        else
        {
            MarkCompoundDirty(*body);
        }
    }
    if (collider.m_SyncedLayer != collider.Owner().Layer())
    {
        UpdateFilter(collider);
    }
}

void PhysicsScene::Teleport(btRigidBody& body, const btTransform& pose)
{
    body.setWorldTransform(pose);
    // Setting both poses makes the jump look like no movement, so the step derives no velocity
    // from it. Activating lets a sleeping body react to its new surroundings.
    body.setInterpolationWorldTransform(pose);
    body.activate(true);
    m_World->updateSingleAabb(&body);
}

void PhysicsScene::PlaceStandalone(Collider& collider)
{
    collider.m_Object->setWorldTransform(ColliderTransformFromParts(collider));
    m_World->updateSingleAabb(collider.m_Object.get());
}

// Reads the body's pose from Bullet, so it must run after the body has been placed or stepped.
void PhysicsScene::FollowBody(RigidBody& body)
{
    for (Collider* trigger : body.m_Triggers)
    {
        if (trigger->m_Object)
        {
            PlaceStandalone(*trigger);
        }
    }
}

void PhysicsScene::UpdateFilter(Collider& collider)
{
    collider.m_SyncedLayer = collider.Owner().Layer();
    btCollisionObject* object = collider.m_Object.get();
    if (!object && collider.m_Body)
    {
        // A solid collider has no proxy of its own, so the change goes to its body's.
        object = collider.m_Body->m_Body.get();
    }
    btBroadphaseProxy* proxy = object ? object->getBroadphaseHandle() : nullptr;
    if (!proxy)
    {
        return;
    }
    proxy->m_collisionFilterGroup =
        collider.m_Object ? static_cast<int>(1u << collider.m_SyncedLayer) : static_cast<int>(BodyLayers(*collider.m_Body));
    m_World->getPairCache()->cleanProxyFromPairs(proxy, m_Dispatcher.get());
}

void PhysicsScene::ApplyPendingMoves(RigidBody& body)
{
    if (!body.m_HasMovePosition && !body.m_HasMoveRotation)
    {
        return;
    }
    // A parked body's Bullet pose is out of date. Waking it first matters when just a position or
    // just a rotation was asked for, as the other half is kept from the current pose.
    Wake(body);
    btTransform pose = ObjectPose(body);
    if (body.m_HasMovePosition)
    {
        pose.setOrigin(ToBt(body.m_MovePosition));
    }
    if (body.m_HasMoveRotation)
    {
        pose.setRotation(ToBt(body.m_MoveRotation));
    }
    body.m_HasMovePosition = false;
    body.m_HasMoveRotation = false;
    // Tells WriteBack to copy the pose to the transform, which it would otherwise skip for a
    // kinematic body.
    body.m_MovedByCode = true;
    QueueFollow(body);
    // A kinematic body keeps its previous pose as the interpolation pose, so the step derives the
    // velocity that pushes what is in the way; a dynamic one is simply placed there.
    pose = SimulatedPose(body, pose);
    body.m_Body->setWorldTransform(pose);
    if (!body.m_Kinematic)
    {
        body.m_Body->setInterpolationWorldTransform(pose);
    }
    body.m_Body->activate(true);
    m_World->updateSingleAabb(body.m_Body.get());
}

// ---------------------------------------------------------------------------------------------
// Parking

bool PhysicsScene::Parkable(const RigidBody& body)
{
    // Colliders, triggers and built joints all depend on the body's pose, and a dynamic body moves
    // by itself, so one of these is enough to keep it awake.
    return body.m_Kinematic && body.m_Colliders.empty() && body.m_Triggers.empty() && body.m_BuiltJoints == 0;
}

void PhysicsScene::QueueParkCheck(RigidBody& body)
{
    if (!body.m_ParkQueued && body.m_Scene == this)
    {
        body.m_ParkQueued = true;
        m_ParkChecks.push_back(&body);
    }
}

void PhysicsScene::Park(RigidBody& body)
{
    if (body.m_Parked)
    {
        return;
    }
    // Nothing can hit it, so nothing needs its pose until it wakes: an animated skeleton's bones
    // then cost nothing each time they move. Asleep, the step leaves it alone, so it can leave the
    // broadphase too and no query passes over the bounds it had when it was parked.
    body.m_Parked = true;
    body.GetTransform().Unwatch();
    btRigidBody& bullet = *body.m_Body;
    // A body not yet asleep keeps its proxy, because the step may still refresh its bounds. The
    // null handle tells Unpark to make a new one.
    if (btBroadphaseProxy* proxy = bullet.getBroadphaseHandle(); proxy && bullet.getActivationState() == ISLAND_SLEEPING)
    {
        m_World->getPairCache()->cleanProxyFromPairs(proxy, m_Dispatcher.get());
        m_Broadphase->destroyProxy(proxy, m_Dispatcher.get());
        bullet.setBroadphaseHandle(nullptr);
    }
}

// Refreshes the Bullet pose of a parked body from its transform without waking it. For others it
// does nothing, since their pose may be newer than the transform's.
void PhysicsScene::CatchUp(const RigidBody& body)
{
    if (!body.m_Parked || !body.m_Body)
    {
        return;
    }
    const Transform& transform = body.GetTransform();
    const btTransform pose = SimulatedPose(body, ToBt(transform.Position(), transform.Rotation()));
    body.m_Body->setWorldTransform(pose);
    body.m_Body->setInterpolationWorldTransform(pose);
}

void PhysicsScene::Unpark(RigidBody& body)
{
    if (!body.m_Parked)
    {
        return;
    }
    // Must come before the flag is cleared, as CatchUp ignores bodies that are not parked.
    CatchUp(body);
    body.m_Parked = false;
    // Taken together with the pose, so the next Sync does not see the time spent parked as a move.
    body.m_Signature = ChainSignature(&body.GetTransform(), nullptr);
    body.m_SnapDrawing = true;
    body.GetTransform().Watch();
    btRigidBody& bullet = *body.m_Body;
    if (!bullet.getBroadphaseHandle())
    {
        btVector3 min;
        btVector3 max;
        bullet.getCollisionShape()->getAabb(bullet.getWorldTransform(), min, max);
        // Repeats what adding the body did: same layers, same mask, and the body as client
        // pointer, which the broadphase visitors cast back. The bounds come from the pose just
        // caught up.
        bullet.setBroadphaseHandle(m_Broadphase->createProxy(min, max, bullet.getCollisionShape()->getShapeType(),
                                                             &bullet, static_cast<int>(BodyLayers(body)), -1,
                                                             m_Dispatcher.get()));
    }
}

void PhysicsScene::Wake(RigidBody& body)
{
    // Awake for now: the queued check parks it again at the end of the next Sync if nothing holds
    // it.
    Unpark(body);
    QueueParkCheck(body);
}

// Both bodies need current poses for the joint, and the counts keep them from parking until
// JointDropped has been called as often for each.
void PhysicsScene::JointBuilt(RigidBody& a, RigidBody& b)
{
    Unpark(a);
    Unpark(b);
    ++a.m_BuiltJoints;
    ++b.m_BuiltJoints;
}

void PhysicsScene::JointDropped(RigidBody& body)
{
    --body.m_BuiltJoints;
    QueueParkCheck(body);
}

// ---------------------------------------------------------------------------------------------
// Step

void PhysicsScene::Step(float step)
{
    // With 0 substeps Bullet advances once by exactly the given time and keeps no remainder, so
    // the caller is in charge of fixed steps.
    m_World->stepSimulation(step, 0, step);
}

// Copies the step's results to the transforms. Sleeping bodies are left out, and kinematic ones
// too unless code moved them, since they take their pose from the transform.
void PhysicsScene::WriteBack()
{
    m_WriteOrder.clear();
    for (RigidBody* body : m_Bodies)
    {
        bool simulated = !body->m_Kinematic && body->m_Body->isActive();
        if (simulated || body->m_MovedByCode)
        {
            // Counts the ancestors: a root has depth 0, its child 1. It is counted afresh because
            // parents can change between steps.
            int depth = 0;
            for (const Transform* t = body->GetTransform().Parent(); t; t = t->Parent())
            {
                ++depth;
            }
            body->m_Depth = depth;
            m_WriteOrder.push_back(body);
        }
    }
    // Parents first, so a child's world pose is not moved again by its parent's.
    std::sort(m_WriteOrder.begin(), m_WriteOrder.end(), [](const RigidBody* a, const RigidBody* b) {
        // Equal depths are ordered by id, so the writes happen in a repeatable order.
        return a->m_Depth != b->m_Depth ? a->m_Depth < b->m_Depth : a->InstanceId() < b->InstanceId();
    });
    // While this is set, OnTransformChanged acknowledges reports without queueing them; otherwise
    // these writes would come back at the next Sync as changes made by code.
    m_WritingBack = true;
    for (RigidBody* body : m_WriteOrder)
    {
        const btTransform pose = ObjectPose(*body);
        body->GetTransform().SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        body->m_MovedByCode = false;
    }
    m_WritingBack = false;
    // Nothing was written, so the stored signatures still hold.
    if (m_WriteOrder.empty())
    {
        return;
    }
    // Goes over the whole list, not just the bodies written: a body below one that moved has a
    // changed chain too, and would seem moved by code at the next Sync.
    for (RigidBody* body : m_Bodies)
    {
        // A parked body takes its signature when it wakes.
        if (!body->m_Parked)
        {
            body->m_Signature = ChainSignature(&body->GetTransform(), nullptr);
            FollowBody(*body);
        }
    }
}

} // namespace Engine
