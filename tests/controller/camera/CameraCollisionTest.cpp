// Collision pull-in of the third-person view: a wall between the anchor and the wanted camera spot
// stops the camera one probe radius in front of it; walls the probe ignores do not.

#include "controller/camera/CameraRigFixture.h"
#include "engine/physics/BoxCollider.h"

using namespace Controller::Camera;

namespace Tests
{
namespace
{

struct WallCase
{
    const char* Name;
    int Layer;
    bool Trigger;
    // Where the camera ends up along z (the view looks along +z from behind the character).
    float ExpectedZ;
};

class CameraCollisionTest : public CameraRigFixture, public ::testing::WithParamInterface<WallCase>
{
protected:
    // A wall across the view 2 m behind the character; its near face is at z = -1.9.
    void BuildWall(int layer, bool trigger)
    {
        Engine::SceneObject& wall = Engine::SceneObject::Create("Wall");
        wall.SetLayer(layer);
        wall.GetTransform().SetPosition({0.0f, 1.5f, -2.0f});
        wall.AddComponent<Engine::BoxCollider>(glm::vec3(6.0f, 6.0f, 0.2f)).SetTrigger(trigger);
    }
};

TEST_P(CameraCollisionTest, ThirdPersonStopsInFrontOfSolidWalls)
{
    BuildWall(GetParam().Layer, GetParam().Trigger);
    Frame();
    Follow<ThirdPerson>(0.0f);
    ViewType& view = *m_Rig->ViewType();
    view.Activate(0.0f, 0.0f);
    m_Rig->Move(0.0f, 0.0f, glm::vec2(0.0f));
    const glm::vec3 position = RigPosition();
    EXPECT_NEAR(position.z, GetParam().ExpectedZ, 2e-3f) << GetParam().Name;
    EXPECT_NEAR(position.x, 0.0f, 1e-3f);
    EXPECT_NEAR(position.y, ThirdPersonAnchor.y, 1e-3f);
}

// Without a hit the camera keeps the full 4 m look offset.
INSTANTIATE_TEST_SUITE_P(Walls, CameraCollisionTest,
                         ::testing::Values(WallCase{"Solid", 0, false, -1.9f + 0.05f},
                                           WallCase{"CharacterLayer", 20, false, -4.0f},
                                           WallCase{"Trigger", 0, true, -4.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CameraRigFixture, CameraFirstPersonKeepsTheNearPlaneOutOfAWall)
{
    // A wall just ahead of the eyes: looking fully down pushes the camera toward it.
    Engine::SceneObject& wall = Engine::SceneObject::Create("Wall");
    wall.GetTransform().SetPosition({0.0f, 0.0f, 0.35f});
    wall.AddComponent<Engine::BoxCollider>(glm::vec3(4.0f, 4.0f, 0.1f));
    Frame();
    Follow<FirstPerson>(0.0f);
    m_Rig->ViewType()->Activate(0.0f, 72.0f);
    m_Rig->Move(0.0f, 0.0f, glm::vec2(0.0f));
    const float nearClip = m_Rig->Camera()->NearClipPlane();
    // Pulled back until the probe sphere touches the wall's face (z = 0.3) one near clip ahead.
    EXPECT_NEAR(RigPosition().z, 0.3f - 0.05f - nearClip, 3e-3f);
}

} // namespace
} // namespace Tests
