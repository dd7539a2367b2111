// The view that follows a dead or knocked-over body: when the body sinks into a liquid (the lava),
// the camera stays above the surface, however deep the body goes; on dry ground it is where the
// third-person view would put it.

#include "controller/camera/CameraRigFixture.h"
#include "engine/render/LiquidVolume.h"

#include <gtest/gtest.h>

using namespace Controller::Camera;

namespace Tests
{
namespace
{

class RagdollLiquidTest : public CameraRigFixture, public ::testing::WithParamInterface<float>
{
};

TEST_P(RagdollLiquidTest, TheCameraStaysAboveTheSurfaceOfWhatTheBodySinksInto)
{
    // Lava whose surface is at y = 0, and the body at the given height in it.
    Engine::SceneObject& lava = Engine::SceneObject::Create("Lava");
    lava.AddComponent<Engine::LiquidVolume>(glm::vec3(100.0f, 40.0f, 100.0f), glm::vec3(0.0f, -20.0f, 0.0f));
    m_Locomotion->GetTransform().SetPosition({0.0f, GetParam(), 0.0f});
    Follow<Ragdoll>(0.0f);
    // Looking up from behind: without the surface the camera would sit lower than the body's head.
    m_Rig->Move(0.0f, -40.0f, glm::vec2(0.0f));
    EXPECT_GE(RigPosition().y, Ragdoll::SurfaceClearance - 1e-4f);
    EXPECT_EQ(Engine::LiquidVolume::Containing(RigPosition()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BodyHeights, RagdollLiquidTest, ::testing::Values(-0.5f, -1.5f, -6.0f));

TEST_F(CameraRigFixture, OnDryGroundTheRagdollViewIsTheThirdPersonOne)
{
    m_Locomotion->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    Follow<Ragdoll>(0.0f);
    m_Rig->Move(0.0f, -40.0f, glm::vec2(0.0f));
    auto& view = dynamic_cast<Ragdoll&>(*m_Rig->ViewType());
    const glm::vec3 ragdoll = view.Move();
    EXPECT_EQ(ragdoll, view.ThirdPerson::Move());
    EXPECT_LT(ragdoll.y, 3.0f + 1.5f) << "looking up, it sits below the anchor";
}

} // namespace
} // namespace Tests
