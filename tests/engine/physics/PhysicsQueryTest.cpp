// Ray, sphere and capsule casts, overlap spheres and penetration tests against small scenes.

#include "AllocationCounter.h"
#include "PhysicsTestScene.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>
#include <limits>

using namespace Engine;
using namespace PhysicsTestScene;

namespace
{

// The parameter of the cast suite: the same scene and cases run once for each shape.
enum class Cast
{
    Ray,
    Sphere,
    Capsule,
};

// Gives the three casts one signature, so a test can be written once for all of them. The capsule
// is set by two points 0.3 above and below the origin with 0.25 around them; as these lie one
// above the other, it reaches as far along x as the sphere does.
bool RunCast(Cast cast, const glm::vec3& origin, const glm::vec3& direction, float distance, RaycastHit& hit,
             uint32_t mask, QueryTriggers triggers)
{
    switch (cast)
    {
    case Cast::Ray:
        return Physics::Raycast(origin, direction, distance, hit, mask, triggers);
    case Cast::Sphere:
        return Physics::SphereCast(origin, 0.25f, direction, distance, hit, mask, triggers);
    case Cast::Capsule:
        return Physics::CapsuleCast(origin - glm::vec3(0.0f, 0.3f, 0.0f), origin + glm::vec3(0.0f, 0.3f, 0.0f), 0.25f,
                                    direction, distance, hit, mask, triggers);
    }
    // Reached only by a value outside the enum, as each enumerator returns above.
    return false;
}

// Leading edge of the cast shape along +x, for the expected hit distance.
float Reach(Cast cast)
{
    return cast == Cast::Ray ? 0.0f : 0.25f;
}

// Three boxes stand in a row along +x, so leaving one out by mask, trigger rule or disabling shows
// up as a hit on the next. A new fixture is made for every test and parameter, so a test may move
// or disable the boxes without touching the others.
class PhysicsQueryTest : public ::testing::TestWithParam<Cast>
{
protected:
    void SetUp() override
    {
        // A wall at x 5..6 on layer 0, a trigger zone at x 2..3 on layer 4, a box on layer 8 at x 8..9.
        m_Wall = &Box("wall", {5.5f, 0.0f, 0.0f}, {1.0f, 4.0f, 4.0f});
        m_Zone = &Box("zone", {2.5f, 0.0f, 0.0f}, {1.0f, 4.0f, 4.0f}, 4);
        m_Zone->SetTrigger(true);
        m_Far = &Box("far", {8.5f, 0.0f, 0.0f}, {1.0f, 4.0f, 4.0f}, 8);
    }

    Runtime m_Runtime;
    Collider* m_Wall = nullptr;
    Collider* m_Zone = nullptr;
    Collider* m_Far = nullptr;
};

TEST_P(PhysicsQueryTest, HitsMissesMasksAndTriggers)
{
    // A null Expected stands for a miss, in which case ExpectedFace is not read.
    struct Case
    {
        const char* Name;
        glm::vec3 Direction;
        float Distance;
        uint32_t Mask;
        QueryTriggers Triggers;
        const Collider* Expected;
        float ExpectedFace; // x of the face hit
    };
    // The first two rows differ only in the trigger rule, which shows that the default reports
    // triggers. With direction {3, 0, 0} the distance must still come out in world units, 5 for
    // the ray and not 5 / 3. The float max row guards against overflow, since squaring that length
    // gives infinity.
    const Case cases[] = {
        {"trigger hit by default", {1, 0, 0}, 20.0f, Physics::AllLayers, QueryTriggers::UseDefault, m_Zone, 2.0f},
        {"trigger skipped when ignored", {1, 0, 0}, 20.0f, Physics::AllLayers, QueryTriggers::Ignore, m_Wall, 5.0f},
        {"trigger layer masked out", {1, 0, 0}, 20.0f, ~(1u << 4), QueryTriggers::Collide, m_Wall, 5.0f},
        {"only layer 8", {1, 0, 0}, 20.0f, 1u << 8, QueryTriggers::Collide, m_Far, 8.0f},
        {"too short", {1, 0, 0}, 1.0f, Physics::AllLayers, QueryTriggers::Ignore, nullptr, 0.0f},
        {"float max length", {1, 0, 0}, std::numeric_limits<float>::max(), Physics::AllLayers, QueryTriggers::Ignore,
         m_Wall, 5.0f},
        {"away from everything", {-1, 0, 0}, 100.0f, Physics::AllLayers, QueryTriggers::Collide, nullptr, 0.0f},
        {"unnormalised direction", {3, 0, 0}, 20.0f, Physics::AllLayers, QueryTriggers::Ignore, m_Wall, 5.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        RaycastHit hit;
        bool found = RunCast(GetParam(), {0.0f, 0.0f, 0.0f}, c.Direction, c.Distance, hit, c.Mask, c.Triggers);
        // An ASSERT leaves the whole test, because after a wrong answer the hit has nothing to be
        // compared with.
        ASSERT_EQ(found, c.Expected != nullptr);
        if (!found)
        {
            continue;
        }
        EXPECT_EQ(hit.HitCollider, c.Expected);
        // A swept shape stops when its edge touches, so the sphere travels 5 - 0.25 = 4.75 to the
        // wall and the ray the full 5. The hit point lies on the face for both.
        EXPECT_NEAR(hit.Distance, c.ExpectedFace - Reach(GetParam()), 0.02f);
        EXPECT_NEAR(hit.Point.x, c.ExpectedFace, 0.02f);
        EXPECT_NEAR(hit.Normal.x, -1.0f, 0.02f);
        EXPECT_EQ(hit.Object(), &c.Expected->Owner());
    }
}

TEST_P(PhysicsQueryTest, IgnoresCollidersOverlappingTheStartAndDisabledOnes)
{
    RaycastHit hit;
    // From inside the wall: the wall is not reported, the box behind it is.
    ASSERT_TRUE(RunCast(GetParam(), {5.5f, 0.0f, 0.0f}, {1, 0, 0}, 20.0f, hit, Physics::AllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.HitCollider, m_Far);

    // No frame follows, so the next cast has to notice the switch by itself. The zone is ignored
    // as a trigger, which leaves the far box as the first hit.
    m_Wall->SetEnabled(false);
    ASSERT_TRUE(RunCast(GetParam(), {0.0f, 0.0f, 0.0f}, {1, 0, 0}, 20.0f, hit, Physics::AllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.HitCollider, m_Far);
}

TEST_P(PhysicsQueryTest, SeesTransformsWrittenSinceTheLastStep)
{
    // The step first settles the wall at x 5 to 6. The move after it is not followed by a step, so
    // a query working from the stepped state would report 5 instead of 3.
    m_Runtime.RunFrame(1.0 / 50.0);
    m_Wall->GetTransform().SetPosition({3.5f, 0.0f, 0.0f}); // now x 3..4
    RaycastHit hit;
    ASSERT_TRUE(RunCast(GetParam(), {0.0f, 0.0f, 0.0f}, {1, 0, 0}, 20.0f, hit, Physics::AllLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.HitCollider, m_Wall);
    EXPECT_NEAR(hit.Point.x, 3.0f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(PhysicsCasts, PhysicsQueryTest, ::testing::Values(Cast::Ray, Cast::Sphere, Cast::Capsule));

TEST(PhysicsQueryShapes, RaysHitEachShapeKindAndBodyColliders)
{
    Runtime runtime;
    Sphere("sphere", {0.0f, 0.0f, 10.0f}, 1.0f);
    RigidBody& body = CapsuleBody("capsule", {10.0f, 0.0f, 0.0f});
    // A floor quad at y -2 facing up (front face up).
    SceneObject& floor = SceneObject::Create("floor");
    floor.AddComponent<MeshCollider>(
        std::vector<glm::vec3>{{-50, -2, -50}, {-50, -2, 50}, {50, -2, 50}, {50, -2, -50}},
        std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
    RaycastHit hit;
    // The sphere's centre is 10 away and its radius 1, so the ray meets it at 9.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, hit));
    EXPECT_NEAR(hit.Distance, 9.0f, 0.01f);
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {1, 0, 0}, 100.0f, hit));
    // The hit leads back to the rigid body that carries the collider. The point at x 9.5 is the
    // capsule's side, 0.5 short of its axis at 10.
    EXPECT_EQ(hit.Body(), &body);
    EXPECT_NEAR(hit.Point.x, 9.5f, 0.01f);
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 100.0f, hit));
    EXPECT_NEAR(hit.Point.y, -2.0f, 0.01f);
    EXPECT_NEAR(hit.Normal.y, 1.0f, 0.01f);
    // From below, the floor's back face is not hit.
    EXPECT_FALSE(Physics::Raycast({0, -5, 0}, {0, 1, 0}, 2.5f, hit));
    EXPECT_FALSE(Physics::SphereCast({0, -5, 0}, 0.2f, {0, 1, 0}, 2.5f, hit));
}

TEST(PhysicsQueryShapes, GroundedSphereCastFromInsideTheOwnCapsuleFindsTheFloor)
{
    Runtime runtime;
    Box("floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    // The character's layer is not masked out below, so only the rule that a cast skips what it
    // overlaps at its start keeps the capsule from being the hit.
    CapsuleBody("character", {0.0f, 0.0f, 0.0f}, 20);
    RaycastHit hit;
    // The cast radius becomes 0.5 * (1 - 0.5) = 0.25. Starting at y 1, the sphere touches the
    // floor after 0.75, well within the allowed 1.08.
    float r = 0.5f;
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, r * (1 - r), {0, -1, 0}, 1.0f + 0.08f, hit, Physics::AllLayers,
                                    QueryTriggers::Ignore));
    EXPECT_EQ(hit.Object()->Name(), "floor");
    EXPECT_NEAR(hit.Point.y, 0.0f, 0.02f);
}

TEST(PhysicsOverlapSphere, FindsTouchingCollidersInCreationOrderWithoutAllocating)
{
    Runtime runtime;
    Collider& a = Box("a", {1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
    Collider& b = Sphere("b", {-1.2f, 0.0f, 0.0f}, 0.5f, 3);
    Collider& trigger = Sphere("trigger", {0.0f, 1.0f, 0.0f}, 0.5f);
    trigger.SetTrigger(true);
    Collider& body = *CapsuleBody("body", {0.0f, -2.4f, 0.0f}).GetComponent<CapsuleCollider>();
    Sphere("far", {5.0f, 0.0f, 0.0f}, 0.5f);
    // A frame beforehand lets physics take in the new colliders, so that this work is not counted
    // as an allocation of the query.
    runtime.RunFrame(1.0 / 50.0);

    // The caller owns the result array, so the query has somewhere to write without using the
    // heap.
    Collider* results[8] = {};
    struct Case
    {
        const char* Name;
        uint32_t Mask;
        QueryTriggers Triggers;
        std::vector<Collider*> Expected;
    };
    const std::vector<Case> cases = {
        {"everything", Physics::AllLayers, QueryTriggers::Collide, {&a, &b, &trigger, &body}},
        {"no triggers", Physics::AllLayers, QueryTriggers::Ignore, {&a, &b, &body}},
        {"layer 3 only", 1u << 3, QueryTriggers::Collide, {&b}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Opened after SCOPED_TRACE, which builds a message of its own, and read straight after
        // the query, so the count covers nothing but the query.
        AllocationCounter::Scope scope;
        int count = Physics::OverlapSphere({0, 0, 0}, 1.0f, results, 8, c.Mask, c.Triggers);
        EXPECT_EQ(scope.Allocations(), 0u);
        ASSERT_EQ(count, static_cast<int>(c.Expected.size()));
        for (int i = 0; i < count; ++i)
        {
            // The order is that of creation, not of distance: b, whose nearest point is 0.7 away,
            // comes before the trigger at 0.5.
            EXPECT_EQ(results[i], c.Expected[static_cast<size_t>(i)]);
        }
    }
    // A small array keeps the earliest colliders.
    ASSERT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.0f, results, 2), 2);
    // The return value is the number written, capped at the array size of 2, not the number of
    // colliders touched.
    EXPECT_EQ(results[0], &a);
    EXPECT_EQ(results[1], &b);
}

TEST(PhysicsPenetration, ReportsTheSeparatingMove)
{
    Runtime runtime;
    Collider& ledge = Box("ledge", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    SceneObject& probe = SceneObject::Create("probe");
    // With height 2 and centre y 1 the capsule's foot is at its own origin, so the positions
    // passed below are foot positions. The probe object itself is never moved: the test uses the
    // poses given in the call.
    auto& capsule = probe.AddComponent<CapsuleCollider>(0.5f, 2.0f, glm::vec3(0.0f, 1.0f, 0.0f));
    glm::vec3 direction;
    float distance = 0.0f;
    // Capsule bottom 0.3 below the box top: pushed up by 0.3.
    ASSERT_TRUE(Physics::ComputePenetration(capsule, {0.0f, 0.7f, 0.0f}, glm::quat(1, 0, 0, 0), ledge, {0, 0, 0},
                                            glm::quat(1, 0, 0, 0), direction, distance));
    EXPECT_NEAR(direction.y, 1.0f, 0.01f);
    EXPECT_NEAR(distance, 0.3f, 0.01f);
    // Overlapping the side by 0.2: pushed along +x.
    ASSERT_TRUE(Physics::ComputePenetration(capsule, {1.3f, -1.0f, 0.0f}, glm::quat(1, 0, 0, 0), ledge, {0, 0, 0},
                                            glm::quat(1, 0, 0, 0), direction, distance));
    // The capsule's near side is at 1.3 - 0.5 = 0.8 against the ledge's side at 1. Both span y -1
    // to 1, so leaving upward would take 2, and the sideways 0.2 is the shortest way out.
    EXPECT_NEAR(direction.x, 1.0f, 0.01f);
    EXPECT_NEAR(distance, 0.2f, 0.01f);
    // The foot at 1.1 is 0.1 above the top, so there is no overlap, and direction and distance are
    // not looked at.
    EXPECT_FALSE(Physics::ComputePenetration(capsule, {0.0f, 1.1f, 0.0f}, glm::quat(1, 0, 0, 0), ledge, {0, 0, 0},
                                             glm::quat(1, 0, 0, 0), direction, distance));
}

} // namespace
