#pragma once
// Exact geometric tests between Bullet shapes at world poses: closest points, overlap and
// penetration, with triangle meshes handled triangle by triangle. Internal to the physics code.

#include <btBulletCollisionCommon.h>

namespace Engine
{

class ShapeTests
{
public:
    // Closest point of a sphere, box or capsule to p (p itself when inside); false for other shapes.
    static bool ClosestPointOnConvex(const btCollisionShape& shape, const btTransform& pose, const btVector3& p,
                                     btVector3& closest);
    // Whether a sphere touches the shape (any shape, meshes included).
    static bool SphereOverlaps(const btCollisionShape& shape, const btTransform& pose, const btVector3& centre,
                               float radius);
    // Whether the point lies inside a convex shape (never inside a mesh).
    static bool ContainsPoint(const btCollisionShape& shape, const btTransform& pose, const btVector3& p);
    // Whether two shapes touch; two meshes never do.
    static bool Overlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                        const btTransform& poseB);
    // Whether they overlap; if so, the unit direction and distance that move a out of b.
    static bool Penetration(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                            const btTransform& poseB, btVector3& direction, float& distance);
    static btVector3 ClosestPointOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b,
                                            const btVector3& c);

private:
    static bool ConvexOverlap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                              const btTransform& poseB);
    static bool ConvexPenetration(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                                  const btTransform& poseB, btVector3& direction, float& distance);
};

} // namespace Engine
