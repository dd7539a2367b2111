#pragma once
// Works out which trigger overlaps and solid contacts began, went on or ended in a step, by
// comparing this step's pairs with the last, and delivers the callbacks after the step to the
// colliders' objects and their bodies' objects. Internal to the physics code.

#include "engine/core/Ref.h"
#include "engine/physics/Contact.h"

#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <vector>

namespace Engine
{

class Collider;
class Component;
class PhysicsScene;
class SceneObject;

class CollisionEvents
{
public:
    explicit CollisionEvents(PhysicsScene& scene);

    // After a step: find this step's pairs, compare, deliver.
    void Update();
    // A collider left the world: its pairs end now, with exit callbacks.
    void ColliderRemoved(Collider& collider);

private:
    enum class Kind : uint8_t
    {
        Enter,
        Stay,
        Exit,
    };

    struct Pair
    {
        uint64_t Key = 0;
        Ref<Collider> A; // the lower instance id
        Ref<Collider> B;
        bool Entered = false;
        // Contacts only, seen from A.
        ContactPoint Points[Contact::MaxPoints];
        int PointCount = 0;
        glm::vec3 RelativeVelocity{0.0f};
        glm::vec3 Impulse{0.0f};
    };

    struct Event
    {
        Kind Type;
        bool Trigger;
        uint64_t Key;  // enters and stays: looked up again in the current pairs at delivery
        size_t Index;  // exits: into the ended pairs
    };

    // The collider behind a manifold side: its own, or the body's child at that index.
    static Collider* ColliderFor(const btCollisionObject& object, int childIndex);
    static uint64_t KeyOf(const Collider& a, const Collider& b);
    void FindTriggerPairs();
    void FindContactPairs();
    void AddContactPoint(Collider& a, Collider& b, const btManifoldPoint& point, bool aIsBody0,
                         const btCollisionObject& objectA, const btCollisionObject& objectB);
    void Diff(std::vector<Pair>& current, std::vector<Pair>& next, std::vector<Pair>& ended, bool trigger);
    void Deliver(Kind type, bool trigger, Pair& pair);
    void DeliverSide(Kind type, bool trigger, Collider& receiver, Collider& other, const Pair* pair, bool receiverIsA);
    void SendTo(SceneObject& object, Kind type, bool trigger, Collider& other, const Contact* contact);
    Pair* FindPair(std::vector<Pair>& pairs, uint64_t key);
    static void SortAndMerge(std::vector<Pair>& pairs);

    PhysicsScene& m_Scene;
    btAlignedObjectArray<const btDbvtNode*> m_Stack;
    std::vector<Pair> m_Triggers;
    std::vector<Pair> m_Contacts;
    std::vector<Pair> m_NextTriggers;
    std::vector<Pair> m_NextContacts;
    std::vector<Pair> m_EndedTriggers;
    std::vector<Pair> m_EndedContacts;
    std::vector<Event> m_Events;
};

} // namespace Engine
