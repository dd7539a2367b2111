// The third-person view with something right behind the character's head: instead of being pulled
// in to the back of the head, the orbit rises over a low wall or swings past a pillar, keeps the
// character in view from there, and eases back to the player's own orbit once the way is clear.

#include "controller/camera/CameraRigFixture.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"

#include <glm/geometric.hpp>

using namespace Controller::Camera;

namespace Tests
{
namespace
{

struct ObstacleCase
{
    const char* Name;
    glm::vec3 Centre;
    glm::vec3 Size;
    // Which way the camera should have gone: up (rise) or sideways (swing).
    bool Rises;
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
    if (obstacle.Rises)
    {
        EXPECT_GT(position.y, anchor.y + 1.0f) << obstacle.Name << ": over the wall";
        EXPECT_GT(View().AvoidancePitch(), 0.0f);
    }
    else
    {
        EXPECT_GT(std::abs(position.x), 1.0f) << obstacle.Name << ": past the pillar";
        EXPECT_NE(View().AvoidanceYaw(), 0.0f);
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

// The view looks along +z from behind: a parapet 0.7 m behind whose top is 0.4 m over the anchor,
// and a 0.6 m pillar from the ground to well over the head 0.5 m behind.
INSTANTIATE_TEST_SUITE_P(Obstacles, CameraAvoidanceTest,
                         ::testing::Values(ObstacleCase{"LowWall", {0.0f, 0.95f, -1.2f}, {8.0f, 1.9f, 1.0f}, true},
                                           ObstacleCase{"Pillar", {0.0f, 3.0f, -0.8f}, {0.6f, 6.0f, 0.6f}, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Tests
