// The maths conventions: y up, z forward, x right, Euler order z-x-y, headings in [0, 360).

#include "engine/math/Math.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{

// Compares the Math helpers with results worked out by hand, for rotations, angle wrapping,
// stepping and look directions. Vectors are compared axis by axis within a tolerance, since
// quaternion arithmetic rounds; exact equality is kept for degenerate input that must give a fixed
// answer.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MathTest, PositiveYawTurnsForwardToTheRightAndPositivePitchLooksDown)
{
    ExpectNear(Math::Euler(0.0f, 90.0f, 0.0f) * Math::Forward, Math::Right);
    glm::vec3 pitched = Math::Euler(30.0f, 0.0f, 0.0f) * Math::Forward;
    // Sine and cosine of 30 degrees are 0.5 and 0.8660254; the negative y is the downward look.
    ExpectNear(pitched, {0.0f, -0.5f, 0.8660254f});
    ExpectNear(Math::Euler(0.0f, 0.0f, 90.0f) * Math::Right, Math::Up);
}

TEST(MathTest, EulerAnglesRoundTripInTheZXYOrder)
{
    const glm::vec3 cases[] = {{10, 20, 30}, {350, 200, 5}, {0, 359, 0}, {45, 0, 270}, {80, 135, 60}};
    for (const glm::vec3& angles : cases)
    {
        glm::quat rotation = Math::Euler(angles);
        glm::vec3 back = Math::EulerAngles(rotation);
        // The rotations are compared rather than the angles, because different angle triples can
        // describe the same rotation.
        EXPECT_LT(Math::Angle(Math::Euler(back), rotation), 0.01f) << angles.x << "," << angles.y << "," << angles.z;
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_GE(back[axis], 0.0f);
            EXPECT_LT(back[axis], 360.0f);
        }
    }
    EXPECT_NEAR(Math::Yaw(Math::Euler(0.0f, -90.0f, 0.0f)), 270.0f, 1e-3f);
}

TEST(MathTest, AngleDifferencesAndMovesTowards)
{
    struct Case
    {
        // Delta is the shortest signed turn. From 10 to 350 the raw 340 becomes -20, and from 720
        // to 45 whole turns drop out. A half turn is always +180, even where the raw difference is
        // -180.
        float From, To, Delta;
    } cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {90, -90, 180}, {720, 45, 45}};
    for (const Case& c : cases)
    {
        EXPECT_NEAR(Math::DeltaAngle(c.From, c.To), c.Delta, 1e-4f) << c.From << " to " << c.To;
    }
    EXPECT_FLOAT_EQ(Math::NormalizeAngle(-30.0f), 330.0f);
    EXPECT_FLOAT_EQ(Math::NormalizeAngle(360.0f), 0.0f);
    EXPECT_FLOAT_EQ(Math::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // A step longer than the remaining distance stops at the target.
    EXPECT_FLOAT_EQ(Math::MoveTowards(0.0f, 1.0f, 3.0f), 1.0f);
    // The short way from 350 to 10 is 20 degrees upwards through zero, so a step of 5 gives 355.
    EXPECT_FLOAT_EQ(Math::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    ExpectNear(Math::MoveTowards(glm::vec3(0.0f), glm::vec3(0, 0, 10), 4.0f), {0, 0, 4});
}

TEST(MathTest, LookRotationAnglesAndDegenerateVectors)
{
    glm::quat look = Math::LookRotation(Math::Right, Math::Up);
    ExpectNear(look * Math::Forward, Math::Right);
    ExpectNear(look * Math::Up, Math::Up);
    EXPECT_NEAR(Math::Yaw(look), 90.0f, 1e-3f);
    // A zero vector has no direction, so the result is the identity rotation.
    EXPECT_EQ(Math::LookRotation(glm::vec3(0.0f)), Math::Identity);
    ExpectNear(Math::LookRotation(Math::Up) * Math::Forward, Math::Up);

    EXPECT_NEAR(Math::Angle(Math::Forward, Math::Right), 90.0f, 1e-4f);
    EXPECT_EQ(Math::Angle(glm::vec3(0.0f), Math::Right), 0.0f);
    EXPECT_NEAR(Math::SignedAngle(Math::Forward, Math::Right, Math::Up), 90.0f, 1e-4f);
    // A length of 1e-6 already counts as zero, which avoids blowing noise up to a unit vector.
    EXPECT_EQ(Math::Normalize(glm::vec3(1e-6f, 0.0f, 0.0f)), glm::vec3(0.0f));
    // Halfway along the arc is 45 degrees, with both parts 0.7071068; a straight blend would give
    // 0.5 each and lose the unit length.
    ExpectNear(Math::Slerp(Math::Forward, Math::Right, 0.5f), glm::vec3(0.7071068f, 0.0f, 0.7071068f));
    EXPECT_NEAR(Math::Angle(Math::Slerp(Math::Identity, Math::Euler(0, 90, 0), 0.5f), Math::Euler(0, 45, 0)), 0.0f,
                0.01f);
}

} // namespace
