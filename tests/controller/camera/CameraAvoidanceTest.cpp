// The third-person view with something right behind the character's head: instead of being pulled
// in to the back of the head, the orbit rises over a low wall, swings past a pillar or drops under an
// overhang, keeps the character in view from there, and eases back to the player's own orbit once
// the way is clear.

#include "controller/camera/CameraRigFixture.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"

#include <glm/geometric.hpp>

using namespace Controller::Camera;

namespace Tests
{
namespace
{

// Which way the camera should have gone.
enum class Way
{
    Rise,
    Swing,
    Drop,
};

struct ObstacleCase
{
    const char* Name;
    glm::vec3 Centre;
    glm::vec3 Size;
    Way Expected;
};

class CameraAvoidanceTest : public CameraRigFixture, public ::testing::WithParamInterface<ObstacleCase>
{
protected:
    // Frames with the rig following after each, as the player's handler makes it.
    void FollowFor(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            Frame();
            m_Rig->Move(0.0f, 0.0f, glm::vec2(0.0f));
        }
    }

    ThirdPerson& View() { return *dynamic_cast<ThirdPerson*>(m_Rig->ViewType()); }
};

TEST_P(CameraAvoidanceTest, RisesOrSwingsAsideInsteadOfPullingInToTheHead)
{
    const ObstacleCase& obstacle = GetParam();
    Engine::SceneObject& box = Engine::SceneObject::Create("Obstacle");
    box.GetTransform().SetPosition(obstacle.Centre);
    box.AddComponent<Engine::BoxCollider>(obstacle.Size);
    Frame();
    Follow<ThirdPerson>(0.0f);
    m_Rig->Move(0.0f, 0.0f, glm::vec2(0.0f));
    const glm::vec3 anchor = ThirdPersonAnchor;
    EXPECT_LT(glm::length(RigPosition() - anchor), 1.0f) << obstacle.Name << ": pulled in at first";

    FollowFor(30);
    const glm::vec3 position = RigPosition();
    EXPECT_GT(glm::length(position - anchor), 1.5f) << obstacle.Name;
    switch (obstacle.Expected)
    {
    case Way::Rise:
        EXPECT_GT(position.y, anchor.y + 1.0f) << obstacle.Name << ": over the wall";
        EXPECT_GT(View().AvoidancePitch(), 0.0f);
        break;
    case Way::Swing:
        EXPECT_GT(std::abs(position.x), 1.0f) << obstacle.Name << ": past the pillar";
        EXPECT_NE(View().AvoidanceYaw(), 0.0f);
        break;
    case Way::Drop:
        EXPECT_LT(position.y, anchor.y) << obstacle.Name << ": under the overhang";
        EXPECT_LT(View().AvoidancePitch(), 0.0f);
        break;
    }
    // The rig turned with the orbit: the character is still near the middle of the view.
    const glm::vec3 toCharacter = glm::normalize(anchor - position);
    EXPECT_GT(glm::dot(toCharacter, m_Rig->GetTransform().Forward()), std::cos(glm::radians(20.0f))) << obstacle.Name;

    // Once the way behind is clear, back to the player's own orbit.
    m_Runtime->Destroy(box);
    FollowFor(60);
    EXPECT_EQ(View().AvoidancePitch(), 0.0f);
    EXPECT_EQ(View().AvoidanceYaw(), 0.0f);
    const glm::vec3 open = anchor + Engine::Math::Euler(DefaultPitch, 0.0f, 0.0f) * ThirdPersonLook;
    EXPECT_NEAR(glm::length(RigPosition() - open), 0.0f, 1e-3f);
}

// The view looks along +z from behind: a parapet 0.7 m behind whose top is 0.4 m over the anchor; a
// 0.6 m pillar from the ground to well over the head 0.5 m behind; and a wide slab overhead whose
// underside is 0.1 m over the anchor, reaching from just behind the head far back.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, CameraAvoidanceTest,
    ::testing::Values(ObstacleCase{"LowWall", {0.0f, 0.95f, -1.2f}, {8.0f, 1.9f, 1.0f}, Way::Rise},
                      ObstacleCase{"Pillar", {0.0f, 3.0f, -0.8f}, {0.6f, 6.0f, 0.6f}, Way::Swing},
                      ObstacleCase{"Overhang", {0.0f, 2.1f, -3.3f}, {20.0f, 1.0f, 6.0f}, Way::Drop}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Tests
