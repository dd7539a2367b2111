/*
 * Turns a physics step's overlaps and touching points into enter, stay and exit callbacks. Update
 * gathers trigger pairs by shape tests and contact pairs from Bullet's manifolds, each list sorted
 * by key and free of duplicates, as Diff and FindPair need. Diff compares each list with the one
 * from the step before, queues events and makes the new list current; the queue then goes out
 * through Deliver, DeliverSide and SendTo. ColliderRemoved edits the same current lists, even
 * during a callback, so queued enters and stays carry a key and not a pointer.
 */
#include "engine/physics/CollisionEvents.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/ShapeTests.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Engine
{

using PhysicsConvert::ToGlm;

namespace
{

// A manifold point counts as touching within this separation (metres).
constexpr float TouchingDistance = 0.01f;

// Bullet wants the point as an offset from the centre of mass and adds the spin's share: turning
// at (0, 0, 2) with an offset of (3, 0, 0) adds (0, 6, 0). Objects that are not rigid bodies count
// as standing still.
btVector3 VelocityAt(const btCollisionObject& object, const btVector3& point)
{
    const btRigidBody* body = btRigidBody::upcast(&object);
    return body ? body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition()) : btVector3(0, 0, 0);
}

} // namespace

// The user index tells which type the user pointer holds, so it must be tested before either cast.
// Other indices give null, and FindContactPairs then skips the point.
Collider* CollisionEvents::ColliderFor(const btCollisionObject& object, int childIndex)
{
    if (object.getUserIndex() == PhysicsScene::ColliderObject)
    {
        return static_cast<Collider*>(object.getUserPointer());
    }
    if (object.getUserIndex() != PhysicsScene::BodyObject)
    {
        return nullptr;
    }
    auto* body = static_cast<RigidBody*>(object.getUserPointer());
    const auto& colliders = body->m_Colliders;
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < colliders.size())
    {
        return colliders[static_cast<size_t>(childIndex)];
    }
    // Without a usable child index the answer is clear only when the body has a single collider.
    return colliders.size() == 1 ? colliders.front() : nullptr;
}

CollisionEvents::CollisionEvents(PhysicsScene& scene) : m_Scene(scene)
{
    m_Stack.reserve(256);
    for (auto* list : {&m_Triggers, &m_Contacts, &m_NextTriggers, &m_NextContacts, &m_EndedTriggers, &m_EndedContacts})
    {
        list->reserve(512);
    }
    m_Events.reserve(1024);
}

// Two colliders give the same key in either order, with the lower id in the upper half: ids 7 and
// 3 give (3 << 32) | 7. Ids must differ within their low 32 bits.
uint64_t CollisionEvents::KeyOf(const Collider& a, const Collider& b)
{
    auto low = static_cast<uint32_t>(std::min(a.InstanceId(), b.InstanceId()));
    auto high = static_cast<uint32_t>(std::max(a.InstanceId(), b.InstanceId()));
    return (static_cast<uint64_t>(low) << 32) | high;
}

void CollisionEvents::FindTriggerPairs()
{
    m_NextTriggers.clear();
    for (Collider* trigger : m_Scene.Colliders())
    {
        if (!trigger->IsTrigger() || !trigger->m_Shape || !trigger->m_Object)
        {
            continue;
        }
        btTransform pose = PhysicsScene::ColliderTransform(*trigger);
        btVector3 min;
        btVector3 max;
        trigger->m_Shape->getAabb(pose, min, max);
        int layer = trigger->Owner().Layer();
        // The box search only narrows the candidates; the checks on bodies and layers come next,
        // and the exact shape test is left till last.
        m_Scene.ForEachObjectInBox(m_Stack, min, max, [&](btCollisionObject& object) {
            PhysicsScene::ForEachCollider(object, [&](Collider& other) {
                if (&other == trigger || !other.m_Shape || !other.InWorld())
                {
                    return;
                }
                // Inside one body nothing triggers; and one side needs a body.
                if ((trigger->m_Body && trigger->m_Body == other.m_Body) || (!trigger->m_Body && !other.m_Body) ||
                    !m_Scene.LayersCollide(layer, other.Owner().Layer()))
                {
                    return;
                }
                if (!ShapeTests::Overlap(*trigger->m_Shape, pose, *other.m_Shape, PhysicsScene::ColliderTransform(other)))
                {
                    return;
                }
                // When both colliders are triggers, each finds the other and the pair is added
                // twice under one key, for SortAndMerge to fold. Ordering A and B by id makes both
                // copies agree.
                Pair& pair = m_NextTriggers.emplace_back();
                pair.Key = KeyOf(*trigger, other);
                bool triggerFirst = trigger->InstanceId() < other.InstanceId();
                pair.A = triggerFirst ? trigger : &other;
                pair.B = triggerFirst ? &other : trigger;
            });
        });
    }
    SortAndMerge(m_NextTriggers);
}

// A manifold joins two Bullet objects, but a body may hold several colliders, so the pair is
// worked out for each point and not once for the manifold.
void CollisionEvents::FindContactPairs()
{
    m_NextContacts.clear();
    btDispatcher& dispatcher = *m_Scene.World().getDispatcher();
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i)
    {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject& object0 = *manifold.getBody0();
        const btCollisionObject& object1 = *manifold.getBody1();
        for (int p = 0; p < manifold.getNumContacts(); ++p)
        {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            // Bullet also keeps points whose shapes are still slightly apart, with a positive
            // distance: 0.02 is skipped, while 0.005 or -0.01 counts as touching.
            if (point.getDistance() > TouchingDistance)
            {
                continue;
            }
            Collider* c0 = ColliderFor(object0, point.m_index0);
            Collider* c1 = ColliderFor(object1, point.m_index1);
            if (!c0 || !c1 || c0 == c1 || !m_Scene.LayersCollide(c0->Owner().Layer(), c1->Owner().Layer()))
            {
                continue;
            }
            bool zeroFirst = c0->InstanceId() < c1->InstanceId();
            if (zeroFirst)
            {
                AddContactPoint(*c0, *c1, point, true, object0, object1);
            }
            else
            {
                AddContactPoint(*c1, *c0, point, false, object1, object0);
            }
        }
    }
    SortAndMerge(m_NextContacts);
}

void CollisionEvents::AddContactPoint(Collider& a, Collider& b, const btManifoldPoint& point, bool aIsBody0,
                                      const btCollisionObject& objectA, const btCollisionObject& objectB)
{
    uint64_t key = KeyOf(a, b);
    // Only the last entry is checked, which is enough for a run of points between the same two
    // colliders. A pair that comes back later gets a second entry, and SortAndMerge joins them.
    Pair* pair = !m_NextContacts.empty() && m_NextContacts.back().Key == key ? &m_NextContacts.back() : nullptr;
    if (!pair)
    {
        pair = &m_NextContacts.emplace_back();
        pair->Key = key;
        pair->A = &a;
        pair->B = &b;
    }
    // Bullet's normal points from body 1 towards body 0.
    btVector3 normal = aIsBody0 ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
    // Either way this is the point on b's surface, since Bullet's own A and B mean body 0 and body
    // 1.
    btVector3 position = aIsBody0 ? point.getPositionWorldOnB() : point.getPositionWorldOnA();
    if (pair->PointCount < Contact::MaxPoints)
    {
        ContactPoint& out = pair->Points[pair->PointCount++];
        out.Point = ToGlm(position);
        out.Normal = ToGlm(normal);
        out.Separation = point.getDistance();
    }
    if (pair->PointCount == 1)
    {
        pair->RelativeVelocity = ToGlm(VelocityAt(objectA, position) - VelocityAt(objectB, position));
    }
    // Added even when the point list is full, so the impulse covers the points that were not
    // stored.
    pair->Impulse += ToGlm(normal * point.getAppliedImpulse());
}

void CollisionEvents::SortAndMerge(std::vector<Pair>& pairs)
{
    std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.Key < y.Key; });
    // The same pair can be found twice (two triggers, or several manifolds): merge neighbours.
    size_t write = 0;
    // read visits each entry while write marks the end of the kept ones: keys 5, 5, 9 keep the
    // first 5, fold the second into it and move 9 down to slot 1, leaving two entries.
    for (size_t read = 0; read < pairs.size(); ++read)
    {
        if (write > 0 && pairs[write - 1].Key == pairs[read].Key)
        {
            Pair& kept = pairs[write - 1];
            const Pair& extra = pairs[read];
            // Points stop at the limit but impulses are summed in full: 3 points merged with 3
            // leave 4. The relative velocity stays that of the kept entry.
            for (int i = 0; i < extra.PointCount && kept.PointCount < Contact::MaxPoints; ++i)
            {
                kept.Points[kept.PointCount++] = extra.Points[i];
            }
            kept.Impulse += extra.Impulse;
            continue;
        }
        if (write != read)
        {
            pairs[write] = pairs[read];
        }
        ++write;
    }
    pairs.resize(write);
}

// Both lists are in rising key order, so one pass matches them. With current keys 2, 5 and next
// keys 5, 8, key 2 exits, 5 is in both and 8 enters.
void CollisionEvents::Diff(std::vector<Pair>& current, std::vector<Pair>& next, std::vector<Pair>& ended, bool trigger)
{
    ended.clear();
    size_t i = 0;
    size_t j = 0;
    while (i < current.size() || j < next.size())
    {
        if (j == next.size() || (i < current.size() && current[i].Key < next[j].Key))
        {
            // Copied because the old list is swapped away below and cleared by the next search;
            // the event's index points at this copy.
            ended.push_back(current[i]);
            m_Events.push_back({Kind::Exit, trigger, current[i].Key, ended.size() - 1});
            ++i;
        }
        else if (i == current.size() || next[j].Key < current[i].Key)
        {
            next[j].Entered = false;
            m_Events.push_back({Kind::Enter, trigger, next[j].Key, 0});
            ++j;
        }
        else
        {
            // Carries over whether an enter went out. If the last one was skipped because a
            // collider was out of the world, the pair gets Enter again here and not Stay.
            next[j].Entered = current[i].Entered;
            m_Events.push_back({current[i].Entered ? Kind::Stay : Kind::Enter, trigger, next[j].Key, 0});
            ++i;
            ++j;
        }
    }
    current.swap(next);
}

// A binary search, so the list must still be sorted; the erasing in ColliderRemoved keeps the
// order. The pointer lasts only until the list changes.
CollisionEvents::Pair* CollisionEvents::FindPair(std::vector<Pair>& pairs, uint64_t key)
{
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key, [](const Pair& p, uint64_t k) { return p.Key < k; });
    return it != pairs.end() && it->Key == key ? &*it : nullptr;
}

void CollisionEvents::Update()
{
    FindTriggerPairs();
    FindContactPairs();
    m_Events.clear();
    Diff(m_Triggers, m_NextTriggers, m_EndedTriggers, true);
    Diff(m_Contacts, m_NextContacts, m_EndedContacts, false);
    // Callbacks may disable, destroy or create colliders; every event is checked again as it goes.
    for (size_t i = 0; i < m_Events.size(); ++i)
    {
        Event event = m_Events[i];
        if (event.Type == Kind::Exit)
        {
            Deliver(event.Type, event.Trigger, (event.Trigger ? m_EndedTriggers : m_EndedContacts)[event.Index]);
            continue;
        }
        std::vector<Pair>& pairs = event.Trigger ? m_Triggers : m_Contacts;
        Pair* pair = FindPair(pairs, event.Key);
        if (!pair)
        {
            continue; // ended by a removal during an earlier callback
        }
        Collider* a = pair->A.Get();
        Collider* b = pair->B.Get();
        // Entered is left as it was, so a skipped enter is queued again next step if the pair is
        // still found.
        if (!a || !b || !a->InWorld() || !b->InWorld())
        {
            continue;
        }
        // Set before the callbacks run, so that a ColliderRemoved call from inside one sees the
        // pair as entered and sends its exit.
        pair->Entered = true;
        Deliver(event.Type, event.Trigger, *pair);
    }
}

// The collider must still be reachable through its Refs here, since both the matching and the
// delivery go through them.
void CollisionEvents::ColliderRemoved(Collider& collider)
{
    // Ended pairs are taken out first: the exit callbacks may remove more colliders.
    std::vector<std::pair<bool, Pair>> ended;
    for (bool trigger : {true, false})
    {
        std::vector<Pair>& pairs = trigger ? m_Triggers : m_Contacts;
        for (size_t i = 0; i < pairs.size();)
        {
            if (pairs[i].A.Get() == &collider || pairs[i].B.Get() == &collider)
            {
                // A pair still waiting for its enter callback is dropped without an exit.
                if (pairs[i].Entered)
                {
                    ended.emplace_back(trigger, pairs[i]);
                }
                pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(i));
            }
            else
            {
                ++i;
            }
        }
    }
    for (auto& [trigger, pair] : ended)
    {
        pair.PointCount = 0;
        Deliver(Kind::Exit, trigger, pair);
    }
}

void CollisionEvents::Deliver(Kind type, bool trigger, Pair& pair)
{
    Collider* a = pair.A.Get();
    Collider* b = pair.B.Get();
    if (!a || !b)
    {
        return;
    }
    Ref<Collider> aliveB(b);
    DeliverSide(type, trigger, *a, *b, &pair, true);
    a = pair.A.Get();
    b = aliveB.Get();
    if (a && b)
    {
        DeliverSide(type, trigger, *b, *a, &pair, false);
    }
}

void CollisionEvents::DeliverSide(Kind type, bool trigger, Collider& receiver, Collider& other, const Pair* pair,
                                  bool receiverIsA)
{
    Contact contact;
    if (!trigger)
    {
        contact.ThisCollider = &receiver;
        contact.OtherCollider = &other;
        contact.OtherObject = &other.Owner();
        if (type != Kind::Exit && pair)
        {
            // Pairs are stored as seen from A, so B gets everything that has a direction reversed:
            // a normal of (0, 1, 0) for A is (0, -1, 0) for B. Positions and separations are the
            // same for both.
            float sign = receiverIsA ? 1.0f : -1.0f;
            contact.PointCount = pair->PointCount;
            for (int i = 0; i < pair->PointCount; ++i)
            {
                contact.Points[i] = pair->Points[i];
                contact.Points[i].Normal *= sign;
            }
            contact.RelativeVelocity = pair->RelativeVelocity * sign;
            contact.Impulse = pair->Impulse * sign;
        }
    }
    Ref<Collider> aliveReceiver(&receiver);
    Ref<Collider> aliveOther(&other);
    SceneObject* bodyObject = receiver.m_Body ? &receiver.m_Body->Owner() : nullptr;
    Ref<SceneObject> aliveBodyObject(bodyObject);
    SendTo(receiver.Owner(), type, trigger, other, trigger ? nullptr : &contact);
    // The body's object is told too, unless it is the collider's own object, whose components
    // would then be called twice. The Refs are tested first because the callbacks just sent may
    // have destroyed what they watch.
    if (bodyObject && aliveBodyObject && aliveReceiver && aliveOther && bodyObject != &receiver.Owner())
    {
        SendTo(*bodyObject, type, trigger, other, trigger ? nullptr : &contact);
    }
}

void CollisionEvents::SendTo(SceneObject& object, Kind type, bool trigger, Collider& other, const Contact* contact)
{
    Ref<SceneObject> aliveObject(&object);
    Ref<Collider> aliveOther(&other);
    // A callback may destroy the object or change its component list, so the Refs are tested
    // before the object is touched and the size is read anew each round.
    for (size_t i = 0; aliveObject && aliveOther && i < object.Components().size(); ++i)
    {
        Component* component = object.Components()[i].get();
        if (!component || !component->IsActiveAndEnabled())
        {
            continue;
        }
        if (trigger)
        {
            switch (type)
            {
            case Kind::Enter:
                ComponentEvents::TriggerEnter(*component, other);
                break;
            case Kind::Stay:
                ComponentEvents::TriggerStay(*component, other);
                break;
            case Kind::Exit:
                ComponentEvents::TriggerExit(*component, other);
                break;
            }
            continue;
        }
        switch (type)
        {
        case Kind::Enter:
            ComponentEvents::ContactEnter(*component, *contact);
            break;
        case Kind::Stay:
            ComponentEvents::ContactStay(*component, *contact);
            break;
        case Kind::Exit:
            ComponentEvents::ContactExit(*component, *contact);
            break;
        }
    }
}

} // namespace Engine
