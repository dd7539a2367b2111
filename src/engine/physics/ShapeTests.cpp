/*
 * Tests one pair of Bullet shapes, or a shape and a point, at given poses for contact and for the
 * way out of an overlap, without a physics world. Spheres, boxes and capsules are answered from
 * their closest point to a position; other convex shapes go to Bullet's GJK and EPA solver. A mesh
 * is broken into the triangles near the other shape, each tested in world space. Overlap and
 * Penetration pick the route by shape type and answer false for pairs they have none for, such as
 * two meshes. Nothing is kept between calls.
 */
#include "engine/physics/ShapeTests.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <algorithm>

namespace Engine
{
namespace
{

// Projects p onto the line and clamps to the ends. From (0, 0, 0) to (4, 0, 0), p = (1, 3, 0)
// gives t = 4 / 16 = 0.25 and the point (1, 0, 0). A segment of no length yields a, without a
// division by zero.
btVector3 ClosestPointOnSegment(const btVector3& p, const btVector3& a, const btVector3& b)
{
    btVector3 ab = b - a;
    btScalar lengthSquared = ab.length2();
    btScalar t = lengthSquared > 0.0f ? btClamped((p - a).dot(ab) / lengthSquared, btScalar(0), btScalar(1)) : 0.0f;
    return a + ab * t;
}

// Visits the triangles of a mesh near a world-space box, in world space.
template <class Visit> class TriangleVisitor final : public btTriangleCallback
{
public:
    // Keeps references to both arguments, so they must outlive the visitor.
    TriangleVisitor(const btTransform& meshPose, Visit& visit) : m_Pose(meshPose), m_Visit(visit) {}

    void processTriangle(btVector3* triangle, int partId, int triangleIndex) override
    {
        // Bullet's callback has no way to end the walk, so after a stop the remaining triangles
        // are passed over here.
        if (m_Done)
        {
            return;
        }
        btVector3 world[3] = {m_Pose(triangle[0]), m_Pose(triangle[1]), m_Pose(triangle[2])};
        m_Done = m_Visit(world);
    }

private:
    const btTransform& m_Pose;
    Visit& m_Visit;
    bool m_Done = false;
};

// Calls visit(worldTriangle[3]) for each triangle of a concave shape whose bounds meet the given
// box in the mesh's frame; visit returns true to stop.
template <class Visit>
void ForEachTriangle(const btConcaveShape& mesh, const btTransform& meshPose, const btVector3& localMin,
                     const btVector3& localMax, Visit visit)
{
    TriangleVisitor<Visit> visitor(meshPose, visit);
    mesh.processAllTriangles(&visitor, localMin, localMax);
}

// Calls visit(triangle) for each triangle of a mesh near a convex shape, as a marginless triangle
// shape in world space; visit returns true to stop.
template <class Visit>
void ForEachTriangleNear(const btConcaveShape& mesh, const btTransform& meshPose, const btCollisionShape& convex,
                         const btTransform& convexPose, Visit visit)
{
    btVector3 min;
    btVector3 max;
    // The box is taken in the mesh's frame, where Bullet looks up triangles, although the visit
    // gets them in world space.
    convex.getAabb(meshPose.inverseTimes(convexPose), min, max);
    // One shape is refilled for each triangle, so a visit must not hold on to it.
    btTriangleShape triangle(btVector3(0, 0, 0), btVector3(0, 0, 0), btVector3(0, 0, 0));
    // Bullet gives convex shapes a margin by default, which would thicken the flat triangle and
    // report contact too early.
    triangle.setMargin(0.0f);
    ForEachTriangle(mesh, meshPose, min, max, [&](const btVector3* t) {
        triangle.m_vertices1[0] = t[0];
        triangle.m_vertices1[1] = t[1];
        triangle.m_vertices1[2] = t[2];
        return visit(triangle);
    });
}

} // namespace

// Corners and edges are ruled out before the face is assumed, so the order of the tests matters.
// With a = (0, 0, 0), b = (4, 0, 0), c = (0, 4, 0) and p = (1, 1, 5), none of them matches; va =
// 128, vb = 64 and vc = 64 give weights of 0.25 for ab and ac, so the result is (1, 1, 0).
btVector3 ShapeTests::ClosestPointOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b,
                                             const btVector3& c)
{
    // Voronoi regions of the triangle (Ericson, Real-Time Collision Detection 5.1.5).
    btVector3 ab = b - a;
    btVector3 ac = c - a;
    btVector3 ap = p - a;
    btScalar d1 = ab.dot(ap);
    btScalar d2 = ac.dot(ap);
    if (d1 <= 0.0f && d2 <= 0.0f)
    {
        return a;
    }
    btVector3 bp = p - b;
    btScalar d3 = ab.dot(bp);
    btScalar d4 = ac.dot(bp);
    if (d3 >= 0.0f && d4 <= d3)
    {
        return b;
    }
    // Not positive when p lies on or beyond edge ab, as seen from c. In the same triangle p = (1,
    // -2, 0) gives d1 = 4, d3 = -12 and vc = -128, so the result lies 4 / 16 of the way along ab,
    // at (1, 0, 0).
    btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f)
    {
        return a + ab * (d1 / (d1 - d3));
    }
    btVector3 cp = p - c;
    btScalar d5 = ab.dot(cp);
    btScalar d6 = ac.dot(cp);
    if (d6 >= 0.0f && d5 <= d6)
    {
        return c;
    }
    btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f)
    {
        return a + ac * (d2 / (d2 - d6));
    }
    btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
    {
        // d4 - d3 measures p along bc from b, and d5 - d6 measures it back from c, so their ratio
        // is the fraction along the edge.
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    btScalar denominator = 1.0f / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

// A point inside the shape is its own closest point, so callers see a distance of zero. For other
// shape types it returns false with closest unset, and the caller must take another route.
bool ShapeTests::ClosestPointOnConvex(const btCollisionShape& shape, const btTransform& pose, const btVector3& p,
                                      btVector3& closest)
{
    switch (shape.getShapeType())
    {
    case SPHERE_SHAPE_PROXYTYPE:
    {
        btScalar radius = static_cast<const btSphereShape&>(shape).getRadius();
        btVector3 offset = p - pose.getOrigin();
        btScalar length = offset.length();
        // The comparison also catches p at the centre, where the length is zero and must not be
        // divided by. With radius 2 and an offset 5 long, the offset is scaled by 0.4.
        closest = length <= radius ? p : pose.getOrigin() + offset * (radius / length);
        return true;
    }
    case BOX_SHAPE_PROXYTYPE:
    {
        // Bullet stores a box shrunk by its margin, so the full size has to be asked for.
        btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        btVector3 local = pose.invXform(p);
        // Clamping in the box's own frame gives the nearest point: half extents of 1 turn (3, 0.5,
        // 0) into (1, 0.5, 0).
        local.setValue(btClamped(local.x(), -half.x(), half.x()), btClamped(local.y(), -half.y(), half.y()),
                       btClamped(local.z(), -half.z(), half.z()));
        closest = pose(local);
        return true;
    }
    case CAPSULE_SHAPE_PROXYTYPE:
    {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        btVector3 axis(0.0f, 0.0f, 0.0f);
        // The half height leaves out the round caps, so this segment joins the cap centres and the
        // radius is added afterwards.
        axis[capsule.getUpAxis()] = capsule.getHalfHeight();
        btVector3 onAxis = ClosestPointOnSegment(pose.invXform(p), -axis, axis);
        btVector3 worldAxis = pose(onAxis);
        btVector3 offset = p - worldAxis;
        btScalar length = offset.length();
        btScalar radius = capsule.getRadius();
        closest = length <= radius ? p : worldAxis + offset * (radius / length);
        return true;
    }
    default:
        return false;
    }
}

bool ShapeTests::ContainsPoint(const btCollisionShape& shape, const btTransform& pose, const btVector3& p)
{
    btVector3 closest;
    if (ClosestPointOnConvex(shape, pose, p, closest))
    {
        // Going into a box's frame and back rounds the point slightly, so a gap under 1e-6
        // (squared here) still counts as inside.
        return (closest - p).length2() < 1.0e-12f;
    }
    if (shape.isConvex())
    {
        // A sphere of radius zero stands for the point. Meshes do not come this way and contain no
        // point.
        return ConvexOverlap(static_cast<const btConvexShape&>(shape), pose, btSphereShape(0.0f),
                             btTransform(btQuaternion::getIdentity(), p));
    }
    return false;
}

bool ShapeTests::SphereOverlaps(const btCollisionShape& shape, const btTransform& pose, const btVector3& centre,
                                float radius)
{
    btVector3 closest;
    if (ClosestPointOnConvex(shape, pose, centre, closest))
    {
        return (closest - centre).length2() <= radius * radius;
    }
    if (shape.isConcave())
    {
        // The sphere reaches equally far in all directions, so only its centre needs turning into
        // the mesh's frame for the box.
        btVector3 local = pose.invXform(centre);
        btVector3 extent(radius, radius, radius);
        bool hit = false;
        ForEachTriangle(static_cast<const btConcaveShape&>(shape), pose, local - extent, local + extent,
                        [&](const btVector3* t) {
                            btVector3 q = ClosestPointOnTriangle(centre, t[0], t[1], t[2]);
                            // Overwritten for each triangle visited, but the walk stops at the
                            // first hit, so a true value is not lost.
                            hit = (q - centre).length2() <= radius * radius;
                            return hit;
                        });
        return hit;
    }
    if (shape.isConvex())
    {
        btSphereShape sphere(radius);
        return ConvexOverlap(static_cast<const btConvexShape&>(shape), pose, sphere,
                             btTransform(btQuaternion::getIdentity(), centre));
    }
    return false;
}

bool ShapeTests::ConvexOverlap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                               const btTransform& poseB)
{
    btGjkEpaSolver2::sResults results;
    btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
    if (guess.fuzzyZero())
    {
        // Shapes with the same origin give no direction to start the search from, so an arbitrary
        // axis is used.
        guess.setValue(1.0f, 0.0f, 0.0f);
    }
    if (!btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, results))
    {
        return true; // the cores already overlap
    }
    // The solver measured between the cores, without margins, so both are taken off here. A
    // sphere's margin is its radius: a core distance of 0.52 with margins 0.5 and 0.04 gives
    // -0.02, which is touching, while 0.6 gives 0.06, which is apart.
    return results.distance - a.getMargin() - b.getMargin() <= 0.0f;
}

bool ShapeTests::Overlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                         const btTransform& poseB)
{
    // Spheres go first because SphereOverlaps takes meshes as well as convex shapes, and mostly
    // without the solver.
    if (a.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
    {
        return SphereOverlaps(b, poseB, poseA.getOrigin(), static_cast<const btSphereShape&>(a).getRadius());
    }
    if (b.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
    {
        return SphereOverlaps(a, poseA, poseB.getOrigin(), static_cast<const btSphereShape&>(b).getRadius());
    }
    if (a.isConvex() && b.isConvex())
    {
        return ConvexOverlap(static_cast<const btConvexShape&>(a), poseA, static_cast<const btConvexShape&>(b), poseB);
    }
    // Sorts the pair into its convex and its mesh side, whichever order they came in. Two meshes,
    // or a shape that is neither, leave one side null.
    const btCollisionShape* convex = a.isConvex() ? &a : (b.isConvex() ? &b : nullptr);
    const btCollisionShape* mesh = a.isConcave() ? &a : (b.isConcave() ? &b : nullptr);
    if (!convex || !mesh)
    {
        return false;
    }
    const btTransform& convexPose = convex == &a ? poseA : poseB;
    const btTransform& meshPose = mesh == &a ? poseA : poseB;
    bool hit = false;
    ForEachTriangleNear(static_cast<const btConcaveShape&>(*mesh), meshPose, *convex, convexPose,
                        [&](const btTriangleShape& triangle) {
                            // The triangle's corners are already in world space, hence the
                            // identity pose.
                            hit = ConvexOverlap(static_cast<const btConvexShape&>(*convex), convexPose, triangle,
                                                btTransform::getIdentity());
                            return hit;
                        });
    return hit;
}

// On false, direction and distance are left as they were, which the mesh loop in Penetration
// relies on.
bool ShapeTests::ConvexPenetration(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                                   const btTransform& poseB, btVector3& direction, float& distance)
{
    btGjkEpaSolver2::sResults results;
    btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
    if (guess.fuzzyZero())
    {
        guess.setValue(0.0f, 1.0f, 0.0f);
    }
    if (!btGjkEpaSolver2::Penetration(&a, poseA, &b, poseB, guess, results))
    {
        return false;
    }
    // The solver reports overlap as a negative distance: -0.3 means 0.3 deep.
    btScalar depth = -results.distance;
    if (depth <= 0.0f)
    {
        return false;
    }
    // The solver's normal is the way a leaves b.
    direction = results.normal.normalized();
    distance = depth;
    return true;
}

bool ShapeTests::Penetration(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                             const btTransform& poseB, btVector3& direction, float& distance)
{
    if (a.isConvex() && b.isConvex())
    {
        return ConvexPenetration(static_cast<const btConvexShape&>(a), poseA, static_cast<const btConvexShape&>(b),
                                 poseB, direction, distance);
    }
    if (a.isConcave() && b.isConvex())
    {
        // Swapped so that the convex shape leads, which the mesh branch below needs. The answer
        // then moves b, so it is reversed to move a: (0, 1, 0) becomes (0, -1, 0).
        if (!Penetration(b, poseB, a, poseA, direction, distance))
        {
            return false;
        }
        direction = -direction;
        return true;
    }
    if (!a.isConvex() || !b.isConcave())
    {
        return false;
    }
    // A convex shape against a mesh: the deepest triangle decides (approximate for concave corners).
    bool found = false;
    ForEachTriangleNear(static_cast<const btConcaveShape&>(b), poseB, a, poseA, [&](const btTriangleShape& triangle) {
        btVector3 dir;
        float depth = 0.0f;
        // The found test comes before the comparison because distance holds nothing meaningful
        // until the first overlapping triangle. Depths of 0.1, 0.3 and 0.2 end with 0.3 and that
        // triangle's direction.
        if (ConvexPenetration(static_cast<const btConvexShape&>(a), poseA, triangle, btTransform::getIdentity(), dir,
                              depth) &&
            (!found || depth > distance))
        {
            found = true;
            direction = dir;
            distance = depth;
        }
        // Does not stop the walk, since a later triangle may be deeper.
        return false;
    });
    return found;
}

} // namespace Engine
