#pragma once
// The Bullet side of the physics world: the dynamics world, the registered colliders and bodies,
// and the synchronisation between engine transforms and Bullet poses. It watches the transforms of
// its bodies and colliders, so a sync visits only what changed since the last one (a moved,
// re-parented or re-layered transform, a resized or re-centred shape, a new trigger flag, a body
// added or removed). Kinematic bodies with nothing on them to hit (animated ragdoll bones) are parked
// unwatched, their Bullet poses brought up to date only when read. Internal to the physics code.

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/TransformWatcher.h"

#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace Engine
{

class CollisionEvents;
class ConeTwistJoint;
class Transform;

class PhysicsScene final : public TransformWatcher
{
public:
    // User index of a Bullet object: which engine class its user pointer is.
    static constexpr int ColliderObject = 1;
    static constexpr int BodyObject = 2;

    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    btDiscreteDynamicsWorld& World() { return *m_World; }
    btDbvtBroadphase& Broadphase() { return *m_Broadphase; }
    void SetEvents(CollisionEvents* events) { m_Events = events; }

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    // A body's kinematic flag or mass changed: Bullet wants it re-added.
    void ReaddBody(RigidBody& body);
    // Places a body at pose at once, with no sweep between the old pose and the new.
    void Teleport(btRigidBody& body, const btTransform& pose);
    // A collider became a trigger or solid: it moves between the compound and its own object.
    void MarkAttachmentDirty(Collider& collider);
    // The collider's shape or centre changed: the next sync rebuilds or places it.
    void MarkDirty(Collider& collider);
    // The body was placed by code: the triggers that follow it are placed at the next sync.
    void MarkMoved(RigidBody& body);
    // A parked body's Bullet pose taken from its transform, for whoever reads it next.
    static void CatchUp(const RigidBody& body);
    // A parked body about to be placed by code: watched again until the next sync's end.
    void Wake(RigidBody& body);
    // A joint was built on both bodies or let go of one: a jointed body is never parked.
    void JointBuilt(RigidBody& a, RigidBody& b);
    void JointDropped(RigidBody& body);

    // Transforms written by code, resized shapes, layer changes and pending moves into Bullet.
    // Pending MovePosition and MoveRotation targets are applied only before a step.
    void Sync(bool beforeStep);
    void Step(float step);
    // Poses of bodies moved by the simulation back into their transforms, parents first.
    void WriteBack();

    const std::vector<Collider*>& Colliders() const { return m_Colliders; }
    const std::vector<RigidBody*>& Bodies() const { return m_Bodies; }

    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const { return (m_LayerRows[a] >> b) & 1u; }
    // Every layer that collides with at least one of the layers in mask.
    uint32_t CollidingLayers(uint32_t layers) const;
    int SolverIterations() const { return m_World->getSolverInfo().m_numIterations; }
    void SetSolverIterations(int iterations) { m_World->getSolverInfo().m_numIterations = iterations; }

    // A body's Bullet pose sits at its centre of mass; its object's pose is that less the offset.
    static btTransform ObjectPose(const RigidBody& body);
    static btTransform SimulatedPose(const RigidBody& body, const btTransform& objectPose);
    // The body's centre of mass moved: its shapes are placed around the new one at the next sync.
    void CentreOfMassChanged(RigidBody& body) { MarkCompoundDirty(body); }

    // World pose of a registered collider's shape.
    static btTransform ColliderTransform(const Collider& collider);
    // Calls visit for the colliders behind a Bullet object: its own collider, or a body's solid ones.
    template <class Visit> static void ForEachCollider(const btCollisionObject& object, Visit&& visit)
    {
        if (object.getUserIndex() == ColliderObject)
        {
            visit(*static_cast<Collider*>(object.getUserPointer()));
        }
        else if (object.getUserIndex() == BodyObject)
        {
            for (Collider* collider : static_cast<RigidBody*>(object.getUserPointer())->m_Colliders)
            {
                visit(*collider);
            }
        }
    }
    // Calls visit for every Bullet object whose bounds meet the box, walking the broadphase trees
    // with the caller's stack (kept between calls, so nothing is allocated once it has grown).
    template <class Visit>
    void ForEachObjectInBox(btAlignedObjectArray<const btDbvtNode*>& stack, const btVector3& min, const btVector3& max,
                            Visit&& visit)
    {
        struct Policy final : btDbvt::ICollide
        {
            explicit Policy(Visit& v) : m_Visit(v) {}
            void Process(const btDbvtNode* leaf) override
            {
                auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
                m_Visit(*static_cast<btCollisionObject*>(proxy->m_clientObject));
            }
            Visit& m_Visit;
        } policy(visit);
        btDbvtVolume volume = btDbvtVolume::FromMM(min, max);
        for (btDbvt& tree : m_Broadphase->m_sets)
        {
            tree.collideTVNoStackAlloc(tree.m_root, volume, stack, policy);
        }
    }
    // Joints are built once both their bodies are in the world and dropped when either leaves.
    void AddJoint(ConeTwistJoint& joint);
    void RemoveJoint(ConeTwistJoint& joint);
    // A joint was dropped or a body came or went: the next sync builds what can be built.
    void MarkJointsDirty() { m_JointsDirty = true; }
    // Signature of the transforms from t up to (not including) stop: changes when any local pose or
    // parent on the way changes.
    static uint64_t ChainSignature(const Transform* t, const Transform* stop);

    void OnTransformChanged(Transform& changed) override;
    void OnTransformUnwatched(Transform& transform) override;

private:
    class LayerFilter;

    // Queues what lies at or below a changed transform: its bodies and colliders.
    void CollectChanged();
    void QueueBody(RigidBody& body);
    void QueueCollider(Collider& collider);
    void QueueFollow(RigidBody& body);
    void MarkCompoundDirty(RigidBody& body);
    // Every registered collider at or below transform, queued with its attachment to be found again.
    void QueueCollidersBelow(Transform& transform, bool reattach);

    // Parked: kinematic, no solid collider, no trigger, no joint. Whether a body may be parked is
    // looked at again at the end of the next sync, after anything that may have changed it.
    static bool Parkable(const RigidBody& body);
    void QueueParkCheck(RigidBody& body);
    void Park(RigidBody& body);
    void Unpark(RigidBody& body);

    void DropJointsOf(const RigidBody& body);
    void SyncBody(RigidBody& body);
    void SyncJoints();
    void SyncCollider(Collider& collider);
    void Attach(Collider& collider, RigidBody* body);
    void Detach(Collider& collider);
    void PlaceStandalone(Collider& collider);
    static btTransform ColliderTransformFromParts(const Collider& collider);
    // A solid collider's pose in its body's compound (relative to the centre of mass).
    static btTransform ChildTransform(const Collider& collider, const RigidBody& body);
    void RebuildCompound(RigidBody& body);
    void ApplyPendingMoves(RigidBody& body);
    void FollowBody(RigidBody& body);
    void UpdateFilter(Collider& collider);
    void AddStandaloneObject(Collider& collider);
    uint32_t BodyLayers(const RigidBody& body) const;
    RigidBody* FindBody(const Collider& collider) const;

    std::unique_ptr<btDefaultCollisionConfiguration> m_Configuration;
    std::unique_ptr<btCollisionDispatcher> m_Dispatcher;
    std::unique_ptr<btDbvtBroadphase> m_Broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> m_Solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_World;
    std::unique_ptr<LayerFilter> m_Filter;
    CollisionEvents* m_Events = nullptr;
    std::vector<Collider*> m_Colliders;
    std::vector<RigidBody*> m_Bodies;
    std::vector<RigidBody*> m_WriteOrder;
    std::vector<ConeTwistJoint*> m_Joints;
    // What the next sync visits: transforms reported changed, then the bodies and colliders queued
    // from them and from the physics' own changes, compounds to rebuild and bodies whose triggers
    // follow them.
    std::vector<Transform*> m_ChangedTransforms;
    // The changed transforms with no changed transform above them: walking those covers the rest.
    std::vector<Transform*> m_ChangedRoots;
    std::vector<Transform*> m_WalkStack;
    std::vector<RigidBody*> m_QueuedBodies;
    std::vector<Collider*> m_QueuedColliders;
    std::vector<RigidBody*> m_DirtyCompounds;
    std::vector<RigidBody*> m_Followers;
    std::vector<RigidBody*> m_ParkChecks;
    std::unique_ptr<btEmptyShape> m_EmptyShape;
    uint32_t m_LayerRows[32];
    bool m_JointsDirty = false;
    // The step's own poses being written back are no change to report.
    bool m_WritingBack = false;
};

} // namespace Engine
