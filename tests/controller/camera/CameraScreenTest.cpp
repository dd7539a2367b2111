// The rig's camera as the game's main camera: world points around the followed character land on
// the screen where the view puts them.

#include "controller/camera/CameraRigFixture.h"
#include "engine/math/Math.h"

#include <cmath>

using namespace Controller::Camera;

namespace Tests
{
namespace
{

class CameraScreenTest : public CameraRigFixture
{
};

TEST_F(CameraScreenTest, RigCameraIsTheMainCamera)
{
    EXPECT_EQ(Engine::Camera::Main(), m_Rig->Camera());
}

struct ScreenCase
{
    const char* Name;
    // In the character's frame, which the view looks along from 4 m behind the anchor.
    glm::vec3 Offset;
    float ScreenX;
    float ScreenY;
    float Depth;
};

class CameraWorldToScreenTest : public CameraRigFixture, public ::testing::WithParamInterface<ScreenCase>
{
};

TEST_P(CameraWorldToScreenTest, PointsAroundTheCharacterLandWhereTheViewPutsThem)
{
    // Facing +x: the view looks along +x, its right is -z.
    Follow<ThirdPerson>(90.0f);
    m_Rig->ViewType()->Activate(90.0f, 0.0f);
    m_Rig->Move(0.0f, 0.0f, glm::vec2(0.0f));
    const Engine::Camera& camera = *m_Rig->Camera();
    const glm::vec2 size = camera.ScreenSize();
    const glm::vec3 world = ThirdPersonAnchor + Engine::Math::Euler(0.0f, 90.0f, 0.0f) * GetParam().Offset;
    const glm::vec3 screen = camera.WorldToScreenPoint(world);
    EXPECT_NEAR(screen.x, GetParam().ScreenX * size.x, 0.5f) << GetParam().Name;
    EXPECT_NEAR(screen.y, GetParam().ScreenY * size.y, 0.5f) << GetParam().Name;
    EXPECT_NEAR(screen.z, GetParam().Depth, 1e-3f) << GetParam().Name;
}

// With a 60 degree vertical view, a point 4 m ahead and tan(30) * 4 up is at the top edge.
const float EdgeUp = std::tan(glm::radians(30.0f)) * 4.0f;

INSTANTIATE_TEST_SUITE_P(Points, CameraWorldToScreenTest,
                         ::testing::Values(ScreenCase{"anchor", {0.0f, 0.0f, 0.0f}, 0.5f, 0.5f, 4.0f},
                                           ScreenCase{"top edge", {0.0f, EdgeUp, 0.0f}, 0.5f, 1.0f, 4.0f},
                                           ScreenCase{"half up, farther", {0.0f, EdgeUp, 4.0f}, 0.5f, 0.75f, 8.0f},
                                           ScreenCase{"behind", {0.0f, 0.0f, -6.0f}, 0.5f, 0.5f, -2.0f}));

TEST_F(CameraScreenTest, RightOfTheCharacterIsRightOnScreen)
{
    Follow<ThirdPerson>(0.0f);
    m_Rig->ViewType()->Activate(0.0f, 0.0f);
    m_Rig->Move(0.0f, 0.0f, glm::vec2(0.0f));
    const glm::vec3 right = m_Rig->Camera()->WorldToScreenPoint(ThirdPersonAnchor + glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::vec3 left = m_Rig->Camera()->WorldToScreenPoint(ThirdPersonAnchor - glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_GT(right.x, m_Rig->Camera()->ScreenSize().x / 2.0f + 10.0f);
    EXPECT_LT(left.x, m_Rig->Camera()->ScreenSize().x / 2.0f - 10.0f);
}

} // namespace
} // namespace Tests
