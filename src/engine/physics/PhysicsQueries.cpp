/*
 * Answers ray, sweep, overlap and penetration questions against the colliders of one PhysicsScene.
 * A cast turns its direction into a unit vector, lets the broadphase name the objects near the
 * path, then runs a narrow test per collider and keeps the smallest distance. Sphere and capsule
 * casts both end in Sweep, which gathers and sorts its candidates first, while Raycast tests them
 * as they arrive and shortens its reach with each nearer hit. Colliders that already contain or
 * overlap the start are left out of casts. The working lists are members reused between calls, so
 * one instance cannot run two queries at once.
 */
#include "engine/physics/PhysicsQueries.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/ShapeTests.h"
#include "engine/scene/SceneObject.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <cmath>

namespace Engine
{

using PhysicsConvert::ToBt;
using PhysicsConvert::ToGlm;

namespace
{

// The part of the segment from + dir * [0, length] inside the box, as [enter, leave].
bool ClipToBox(const btVector3& from, const btVector3& dir, float length, const btVector3& min, const btVector3& max,
               float& enter, float& leave)
{
    // The interval starts as the whole segment and each axis narrows it. From x = 0 along +x with
    // length 10, a box spanning x 2 to 4 gives enter 2 and leave 4.
    enter = 0.0f;
    leave = length;
    for (int axis = 0; axis < 3; ++axis)
    {
        // Nearly parallel to this pair of faces: dividing would give a huge or infinite inverse,
        // so the start's position alone decides whether the axis rules the box out.
        if (std::fabs(dir[axis]) < 1.0e-12f)
        {
            if (from[axis] < min[axis] || from[axis] > max[axis])
            {
                return false;
            }
            continue;
        }
        float inverse = 1.0f / dir[axis];
        float t0 = (min[axis] - from[axis]) * inverse;
        float t1 = (max[axis] - from[axis]) * inverse;
        // Moving in the negative direction meets the max face first; the swap keeps t0 as the
        // entry.
        if (t0 > t1)
        {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        // Equality passes, so a segment that grazes an edge or meets a box of zero thickness still
        // counts as inside.
        if (enter > leave)
        {
            return false;
        }
    }
    return true;
}

// Exact ray against a box in its own frame: the entry distance and face normal. False when it
// misses or starts inside.
bool RayBox(const btBoxShape& box, const btTransform& pose, const btVector3& from, const btVector3& dir, float length,
            float& distance, btVector3& normal)
{
    btVector3 half = box.getHalfExtentsWithMargin();
    btVector3 localFrom = pose.invXform(from);
    // The transposed rotation is its inverse. Rotation keeps the direction's length, so distances
    // found in the box's frame are world distances too.
    btVector3 localDir = pose.getBasis().transpose() * dir;
    // Unlike ClipToBox this does not start at 0: a start inside the box must leave a negative
    // entry so that it can be told apart from a real hit.
    float enter = -BT_LARGE_FLOAT;
    float leave = length;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (std::fabs(localDir[axis]) < 1.0e-12f)
        {
            if (localFrom[axis] < -half[axis] || localFrom[axis] > half[axis])
            {
                return false;
            }
            continue;
        }
        float inverse = 1.0f / localDir[axis];
        float t0 = (-half[axis] - localFrom[axis]) * inverse;
        float t1 = (half[axis] - localFrom[axis]) * inverse;
        if (t0 > t1)
        {
            std::swap(t0, t1);
        }
        // The last slab to be entered is the face that is hit. On a tie at an edge the lower axis
        // keeps it.
        if (t0 > enter)
        {
            enter = t0;
            enterAxis = axis;
        }
        leave = std::min(leave, t1);
        if (enter > leave)
        {
            return false;
        }
    }
    if (enterAxis < 0 || enter <= 0.0f)
    {
        return false; // starts inside (or on) the box
    }
    btVector3 localNormal(0.0f, 0.0f, 0.0f);
    // The face looks against the ray: a local direction of +0.6 on the entry axis gives a normal
    // of -1 there.
    localNormal[enterAxis] = localDir[enterAxis] > 0.0f ? -1.0f : 1.0f;
    normal = pose.getBasis() * localNormal;
    distance = enter;
    return true;
}

// The cast's unit direction and length (longer than the world ever needs, never infinite or NaN);
// false for a zero direction or a distance that is not above 0.
bool CastSetup(const glm::vec3& direction, float maxDistance, glm::vec3& unit, float& length)
{
    // Written as negated comparisons so that NaN fails them as well and ends in false.
    if (!(glm::length(direction) > 1.0e-5f) || !(maxDistance > 0.0f))
    {
        return false;
    }
    unit = glm::normalize(direction);
    length = std::min(maxDistance, Physics::MaxCastDistance);
    return true;
}

// A degenerate normal is reported as facing back along the cast.
void WriteHit(RaycastHit& hit, float distance, const glm::vec3& point, const btVector3& normal, const glm::vec3& unit,
              const Collider& collider)
{
    hit.Distance = distance;
    hit.Point = point;
    hit.Normal = glm::length(ToGlm(normal)) > 0.0f ? glm::normalize(ToGlm(normal)) : -unit;
    // The tests work on const colliders, but the hit hands out a pointer the caller may change the
    // collider through.
    hit.HitCollider = const_cast<Collider*>(&collider);
}

// Face normal of a mesh collider's triangle in the world, for turning back faces away.
bool TriangleNormal(const Collider& collider, int triangle, const btTransform& pose, btVector3& normal)
{
    // False also for shapes other than meshes, and the caller then keeps the hit. Triangle 4 reads
    // indices 12 to 14, so it needs at least 15 of them.
    const auto* mesh = dynamic_cast<const MeshCollider*>(&collider);
    if (!mesh || triangle < 0 || static_cast<size_t>(triangle) * 3 + 2 >= mesh->Indices().size())
    {
        return false;
    }
    const auto& vertices = mesh->Vertices();
    const auto& indices = mesh->Indices();
    size_t base = static_cast<size_t>(triangle) * 3;
    if (indices[base] >= vertices.size() || indices[base + 1] >= vertices.size() || indices[base + 2] >= vertices.size())
    {
        return false;
    }
    glm::vec3 a = vertices[indices[base]];
    glm::vec3 b = vertices[indices[base + 1]];
    glm::vec3 c = vertices[indices[base + 2]];
    // Not normalised, since the caller uses just the sign of a dot product. The order a, b, c
    // decides which side is the front.
    normal = pose.getBasis() * ToBt(glm::cross(b - a, c - a));
    return true;
}

} // namespace

// Broadphase visitor along a ray (optionally fattened by a box for sweeps); hands each Bullet
// object to the visit function.
class PhysicsQueries::RayCandidates
{
public:
    // The visit function is held by reference for the length of this call. The two ends must
    // differ, as their difference is normalised.
    template <class Visit> static void Run(PhysicsScene& scene, const btVector3& from, const btVector3& to,
                                           const btVector3& aabbMin, const btVector3& aabbMax, Visit visit)
    {
        Bridge<Visit> bridge(visit);
        btVector3 dir = (to - from).normalized();
        // Bullet's tree walk reads the inverse direction, signs and length from the callback, so
        // they must be filled in before rayTest. A zero component gets a large number in place of
        // a division by zero.
        bridge.m_rayDirectionInverse.setValue(dir.x() == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir.x(),
                                              dir.y() == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir.y(),
                                              dir.z() == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir.z());
        bridge.m_signs[0] = bridge.m_rayDirectionInverse.x() < 0.0f;
        bridge.m_signs[1] = bridge.m_rayDirectionInverse.y() < 0.0f;
        bridge.m_signs[2] = bridge.m_rayDirectionInverse.z() < 0.0f;
        bridge.m_lambda_max = dir.dot(to - from);
        scene.Broadphase().rayTest(from, to, bridge, aabbMin, aabbMax);
    }

private:
    template <class Visit> class Bridge final : public btBroadphaseRayCallback
    {
    public:
        explicit Bridge(Visit& visit) : m_Visit(visit) {}
        bool process(const btBroadphaseProxy* proxy) override
        {
            // The proxy's client pointer is the Bullet object it was created for, be it a body or
            // a standalone collider.
            m_Visit(*static_cast<btCollisionObject*>(proxy->m_clientObject));
            return true;
        }

    private:
        Visit& m_Visit;
    };
};

// Keeps the nearest hit of one swept shape against one collider, skipping mesh back faces.
class PhysicsQueries::SweepResult final : public btCollisionWorld::ConvexResultCallback
{
public:
    // The pose is kept by reference, so it must outlive this object; Sweep holds it in a local
    // beside it.
    SweepResult(const Collider& collider, const btTransform& pose, const btVector3& direction)
        : m_Collider(collider), m_Pose(pose), m_Direction(direction)
    {
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        // Bullet says in which space it reports the normal; a local one is turned into the world
        // so that WriteHit can use it as it is.
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal : m_Pose.getBasis() * result.m_hitNormalLocal;
        if (result.m_localShapeInfo)
        {
            btVector3 face;
            // A triangle facing along the sweep, or edge on to it, is a back face. Returning the
            // fraction unchanged lets the sweep go on to triangles behind it.
            if (TriangleNormal(m_Collider, result.m_localShapeInfo->m_triangleIndex, m_Pose, face) &&
                face.dot(m_Direction) >= 0.0f)
            {
                return m_closestHitFraction;
            }
        }
        // The fraction starts at 1, so a touch exactly at the end of the stretch is no hit, and of
        // two equal hits the first stays.
        if (result.m_hitFraction >= m_closestHitFraction)
        {
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        m_Normal = normal;
        m_Point = result.m_hitPointLocal;
        m_Hit = true;
        return result.m_hitFraction;
    }

    bool m_Hit = false;
    btVector3 m_Normal{0.0f, 0.0f, 0.0f};
    btVector3 m_Point{0.0f, 0.0f, 0.0f};

private:
    const Collider& m_Collider;
    const btTransform& m_Pose;
    btVector3 m_Direction;
};

PhysicsQueries::PhysicsQueries(PhysicsScene& scene) : m_Scene(scene)
{
    m_Stack.reserve(256);
    m_Found.reserve(256);
    m_Candidates.reserve(256);
}

// Writes to hit just when it returns true. The mask and trigger choice are applied per collider,
// since one body can carry colliders on several layers.
bool PhysicsQueries::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                             uint32_t layerMask, bool hitTriggers)
{
    glm::vec3 unit(0.0f);
    float length = 0.0f;
    if (!CastSetup(direction, maxDistance, unit, length))
    {
        return false;
    }
    btVector3 from = ToBt(origin);
    btVector3 dir = ToBt(unit);
    btVector3 to = from + dir * length;
    // Both the best distance so far and the reach of later tests. It starts at the full length, so
    // the checks on bestCollider below let a hit at exactly that length through.
    float best = length;
    const Collider* bestCollider = nullptr;
    btVector3 bestNormal(0.0f, 0.0f, 0.0f);
    auto visit = [&](btCollisionObject& object) {
        PhysicsScene::ForEachCollider(object, [&](Collider& collider) {
            if (!Accepts(collider, layerMask, hitTriggers))
            {
                return;
            }
            btTransform pose = PhysicsScene::ColliderTransform(collider);
            // Boxes are solved directly, which is exact at long range and also rejects a start
            // inside without a separate test.
            if (collider.m_Shape->getShapeType() == BOX_SHAPE_PROXYTYPE)
            {
                float t = 0.0f;
                btVector3 normal;
                if (RayBox(static_cast<const btBoxShape&>(*collider.m_Shape), pose, from, dir, best, t, normal) &&
                    (t < best || !bestCollider))
                {
                    best = t;
                    bestCollider = &collider;
                    bestNormal = normal;
                }
                return;
            }
            btVector3 min;
            btVector3 max;
            collider.m_Shape->getAabb(pose, min, max);
            float enter = 0.0f;
            float leave = 0.0f;
            // The cheap bounds test comes first, and by clipping to best it also drops colliders
            // that lie beyond the hit already found.
            if (!ClipToBox(from, dir, best, min, max, enter, leave) ||
                ShapeTests::ContainsPoint(*collider.m_Shape, pose, from))
            {
                return;
            }
            // Testing only the stretch inside the bounds keeps long rays precise.
            float t0 = std::max(enter - 0.01f, 0.0f);
            // Bounds entered at 4 and left at 6 are tested from 3.99 to 6.01, so a surface lying
            // right on the bounds is not missed by rounding.
            float t1 = std::min(leave + 0.01f, best);
            btTransform start(btQuaternion::getIdentity(), from + dir * t0);
            btTransform end(btQuaternion::getIdentity(), from + dir * t1);
            btCollisionWorld::ClosestRayResultCallback result(start.getOrigin(), end.getOrigin());
            // Back faces of triangles are skipped, as they are in sweeps, and convex shapes are
            // cast with Bullet's GJK method.
            result.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces |
                             btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
            // Shape and pose are passed in separately from the object, so one collider of a body
            // is tested alone and not the whole compound.
            btCollisionWorld::rayTestSingle(start, end, &object, collider.m_Shape.get(), pose, result);
            if (!result.hasHit())
            {
                return;
            }
            // The fraction belongs to the short stretch: 0.5 between 3.99 and 6.01 means 3.99 +
            // 0.5 * 2.02 = 5.0 from the origin.
            float t = t0 + result.m_closestHitFraction * (t1 - t0);
            if (t < best || !bestCollider)
            {
                best = t;
                bestCollider = &collider;
                bestNormal = result.m_hitNormalWorld;
            }
        });
    };
    // An empty box means a plain ray with no thickness.
    RayCandidates::Run(m_Scene, from, to, btVector3(0, 0, 0), btVector3(0, 0, 0), visit);
    if (!bestCollider)
    {
        return false;
    }
    WriteHit(hit, best, origin + unit * best, bestNormal, unit, *bestCollider);
    return true;
}

// Moves a convex shape along a line without turning it. The rotation is the same at both ends,
// which lets one set of bounds serve the whole path.
bool PhysicsQueries::Sweep(const btConvexShape& shape, const btQuaternion& rotation, const glm::vec3& origin,
                           const glm::vec3& direction, float maxDistance, RaycastHit& hit, uint32_t layerMask,
                           bool hitTriggers)
{
    glm::vec3 unit(0.0f);
    float length = 0.0f;
    if (!CastSetup(direction, maxDistance, unit, length))
    {
        return false;
    }
    btVector3 from = ToBt(origin);
    btVector3 dir = ToBt(unit);
    btVector3 to = from + dir * length;
    btTransform startPose(rotation, from);
    btVector3 shapeMin;
    btVector3 shapeMax;
    shape.getAabb(btTransform(rotation, btVector3(0, 0, 0)), shapeMin, shapeMax);
    float best = length;
    const Collider* bestCollider = nullptr;
    btVector3 bestNormal(0.0f, 0.0f, 0.0f);
    btVector3 bestPoint(0.0f, 0.0f, 0.0f);
    // Gather first and sweep nearest first: once something is hit, farther candidates drop out.
    m_Candidates.clear();
    auto gather = [&](btCollisionObject& object) {
        PhysicsScene::ForEachCollider(object, [&](Collider& collider) {
            if (!Accepts(collider, layerMask, hitTriggers))
            {
                return;
            }
            btVector3 min;
            btVector3 max;
            collider.m_Shape->getAabb(PhysicsScene::ColliderTransform(collider), min, max);
            float enter = 0.0f;
            float leave = 0.0f;
            // Growing the collider's bounds by the shape's turns the sweep into a ray: a sphere of
            // radius 0.5 against x 2 to 4 becomes a ray against 1.5 to 4.5.
            if (ClipToBox(from, dir, length, min - shapeMax, max - shapeMin, enter, leave))
            {
                m_Candidates.push_back({enter, leave, &collider, &object});
            }
        });
    };
    RayCandidates::Run(m_Scene, from, to, shapeMin, shapeMax, gather);
    std::sort(m_Candidates.begin(), m_Candidates.end(),
              [](const Candidate& x, const Candidate& y) { return x.Enter < y.Enter; });
    for (const Candidate& candidate : m_Candidates)
    {
        // A shape cannot be touched before its grown bounds are. With a best of 3 and the next
        // entry at 3.2, this one and those sorted after it cannot win.
        if (bestCollider && candidate.Enter > best)
        {
            break;
        }
        Collider& collider = *candidate.Target;
        btTransform pose = PhysicsScene::ColliderTransform(collider);
        // Something overlapped at the start would be reported at distance 0 and hide what lies
        // ahead, so it is passed over.
        if (ShapeTests::Overlap(shape, startPose, *collider.m_Shape, pose))
        {
            continue;
        }
        float t0 = std::max(candidate.Enter - 0.01f, 0.0f);
        float t1 = std::min(candidate.Leave + 0.01f, best);
        if (t1 <= t0)
        {
            continue;
        }
        btTransform start(rotation, from + dir * t0);
        btTransform end(rotation, from + dir * t1);
        SweepResult result(collider, pose, dir);
        btCollisionWorld::objectQuerySingle(&shape, start, end, candidate.Object, collider.m_Shape.get(), pose, result,
                                            0.0f);
        if (!result.m_Hit)
        {
            continue;
        }
        float t = t0 + result.m_closestHitFraction * (t1 - t0);
        if (t < best || !bestCollider)
        {
            best = t;
            bestCollider = &collider;
            bestNormal = result.m_Normal;
            bestPoint = result.m_Point;
        }
    }
    if (!bestCollider)
    {
        return false;
    }
    // The point is the contact Bullet found; origin plus distance would be the shape's centre at
    // impact, not a place on the surface.
    WriteHit(hit, best, ToGlm(bestPoint), bestNormal, unit, *bestCollider);
    return true;
}

bool PhysicsQueries::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                                RaycastHit& hit, uint32_t layerMask, bool hitTriggers)
{
    // A zero or negative radius is raised to a tiny one, so the shape keeps a size and acts almost
    // like a ray.
    btSphereShape sphere(std::max(radius, 1.0e-4f));
    return Sweep(sphere, btQuaternion::getIdentity(), origin, direction, maxDistance, hit, layerMask, hitTriggers);
}

bool PhysicsQueries::CapsuleCast(const glm::vec3& point1, const glm::vec3& point2, float radius,
                                 const glm::vec3& direction, float maxDistance, RaycastHit& hit, uint32_t layerMask,
                                 bool hitTriggers)
{
    glm::vec3 axis = point2 - point1;
    float segment = glm::length(axis);
    glm::vec3 centre = (point1 + point2) * 0.5f;
    radius = std::max(radius, 1.0e-4f);
    // Coincident ends give no axis to orient a capsule by, and dividing by the segment length
    // would fail.
    if (segment < 1.0e-5f)
    {
        return SphereCast(centre, radius, direction, maxDistance, hit, layerMask, hitTriggers);
    }
    // Bullet's capsule height runs between the cap centres: ends 2 apart with radius 0.5 make a
    // shape 3 long. It stands along Y, hence the turn from Y onto the axis.
    btCapsuleShape capsule(radius, segment);
    btQuaternion rotation = shortestArcQuat(btVector3(0.0f, 1.0f, 0.0f), ToBt(axis / segment));
    return Sweep(capsule, rotation, centre, direction, maxDistance, hit, layerMask, hitTriggers);
}

int PhysicsQueries::OverlapSphere(const glm::vec3& centre, float radius, Collider** results, int capacity,
                                  uint32_t layerMask, bool hitTriggers)
{
    m_Found.clear();
    btVector3 c = ToBt(centre);
    btVector3 extent(radius, radius, radius);
    auto visit = [&](btCollisionObject& object) {
        PhysicsScene::ForEachCollider(object, [&](Collider& collider) {
            if (!Accepts(collider, layerMask, hitTriggers))
            {
                return;
            }
            if (ShapeTests::SphereOverlaps(*collider.m_Shape, PhysicsScene::ColliderTransform(collider), c, radius))
            {
                m_Found.push_back(&collider);
            }
        });
    };
    m_Scene.ForEachObjectInBox(m_Stack, c - extent, c + extent, visit);
    // The tree's visiting order can change as objects move. Sorting by id makes the result, and
    // which colliders are dropped when the array is too small, repeatable.
    std::sort(m_Found.begin(), m_Found.end(),
              [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
    // Returns how many were written, not how many were found: 5 overlaps with a capacity of 3 give
    // 3. A negative capacity counts as 0.
    int count = std::min(static_cast<int>(m_Found.size()), std::max(capacity, 0));
    std::copy_n(m_Found.begin(), count, results);
    return count;
}

bool PhysicsQueries::ComputePenetration(const Collider& a, const glm::vec3& positionA, const glm::quat& rotationA,
                                        const Collider& b, const glm::vec3& positionB, const glm::quat& rotationB,
                                        glm::vec3& direction, float& distance)
{
    // Cleared first, so the outputs have defined values when the answer is false. The colliders
    // need a built shape but not a place in the world, because the caller supplies the poses.
    direction = glm::vec3(0.0f);
    distance = 0.0f;
    if (!a.m_Shape || !b.m_Shape)
    {
        return false;
    }
    // Each shape sits at its object's given pose, shifted by its (scaled) centre.
    btTransform poseA = ToBt(positionA, rotationA) * btTransform(btQuaternion::getIdentity(), ToBt(a.Centre() * a.m_BuiltScale));
    btTransform poseB = ToBt(positionB, rotationB) * btTransform(btQuaternion::getIdentity(), ToBt(b.Centre() * b.m_BuiltScale));
    btVector3 dir;
    float depth = 0.0f;
    if (!ShapeTests::Penetration(*a.m_Shape, poseA, *b.m_Shape, poseB, dir, depth))
    {
        return false;
    }
    direction = ToGlm(dir);
    distance = depth;
    return true;
}

} // namespace Engine
