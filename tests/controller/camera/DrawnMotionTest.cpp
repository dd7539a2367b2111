// Motion as it is drawn between physics steps: a character running at constant speed, and the
// third-person camera that follows it, advance by equal amounts every frame at 60, 75, 120 and
// 144 Hz while gameplay still reads the pose of the last step; and a step-up that lifts the body at
// once is drawn as a rise over several frames.

#include "controller/Camera/CameraController.h"
#include "controller/Camera/ThirdPerson.h"
#include "controller/locomotion/LocomotionScene.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace LocomotionScene;

namespace
{

// The game's run, and a visual child that drawing moves (the camera follows it).
void RunnerWithVisual(CharacterLocomotion& locomotion)
{
    GameMotor(locomotion);
    Engine::SceneObject& visual = Engine::SceneObject::Create("Visual", locomotion.GetTransform());
    locomotion.SetVisual(&visual.GetTransform());
}

Controller::Camera::CameraController& FollowingCamera(CharacterLocomotion& character)
{
    Controller::Camera::CameraController::ViewTypeList views;
    auto third = std::make_unique<Controller::Camera::ThirdPerson>();
    third->SetAnchorOffset({0.0f, 1.5f, 0.0f});
    third->SetLookOffset({0.0f, 0.0f, -4.0f});
    third->SetDefaultPitch(10.0f);
    views.push_back(std::move(third));
    Engine::SceneObject& object = Engine::SceneObject::Create("CameraRig");
    object.AddComponent<Engine::Camera>().SetMain(true);
    auto& rig = object.AddComponent<Controller::Camera::CameraController>(std::move(views));
    rig.AttachCharacter(&character);
    rig.SetViewType<Controller::Camera::ThirdPerson>();
    return rig;
}

void ExpectEven(const std::vector<float>& advances, const char* what)
{
    float sum = 0.0f;
    for (float advance : advances)
    {
        sum += advance;
    }
    const float mean = sum / static_cast<float>(advances.size());
    ASSERT_GT(mean, 0.0f) << what;
    for (size_t i = 0; i < advances.size(); ++i)
    {
        EXPECT_NEAR(advances[i], mean, mean * 0.01f) << what << ", frame " << i;
    }
}

class DrawnMotionTest : public ::testing::TestWithParam<int>, public Fixture
{
protected:
    // One display frame; the rig follows in the frame's after-frame phase, as the player's handler
    // makes it do.
    void Frame(Controller::Camera::CameraController& rig)
    {
        Runtime().RunFrame(1.0 / GetParam());
        rig.Move(0.0f, 0.0f, glm::vec2(0.0f));
    }
};

TEST_P(DrawnMotionTest, ARunningCharacterAndItsCameraAdvanceEvenlyEveryFrame)
{
    const int rate = GetParam();
    Floor();
    Character character = Spawn({0.0f, 0.0f, -15.0f}, RunnerWithVisual, true);
    Controller::Camera::CameraController& rig = FollowingCamera(*character.Locomotion);
    character.Handler->SetInput(0.0f, 1.0f);
    // Up to speed: the motor's throttle settles within a couple of seconds.
    for (int i = 0; i < rate * 3; ++i)
    {
        Frame(rig);
    }
    const Engine::Transform& visual = *character.Locomotion->Visual();
    float drawn = visual.DrawPosition().z;
    float camera = rig.GetTransform().Position().z;
    float simulated = character.Position().z;
    std::vector<float> drawnAdvances;
    std::vector<float> cameraAdvances;
    int framesWithoutAStep = 0;
    for (int i = 0; i < rate; ++i)
    {
        Frame(rig);
        drawnAdvances.push_back(visual.DrawPosition().z - drawn);
        cameraAdvances.push_back(rig.GetTransform().Position().z - camera);
        framesWithoutAStep += character.Position().z == simulated ? 1 : 0;
        drawn = visual.DrawPosition().z;
        camera = rig.GetTransform().Position().z;
        simulated = character.Position().z;
    }
    ExpectEven(drawnAdvances, "the drawn character");
    ExpectEven(cameraAdvances, "the camera");
    // Gameplay still sees whole steps: 50 a second, so at these rates some frames bring none.
    EXPECT_EQ(framesWithoutAStep, rate - 50);
    EXPECT_NEAR(drawnAdvances.front(), 5.0f / static_cast<float>(rate), 0.5f / static_cast<float>(rate));
}

INSTANTIATE_TEST_SUITE_P(DisplayRates, DrawnMotionTest, ::testing::Values(60, 75, 120, 144),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return std::to_string(info.param) + "Hz"; });

class StepUpDrawingTest : public ::testing::Test, public Fixture
{
};

TEST_F(StepUpDrawingTest, TheBodyRisesAtOnceButIsDrawnRisingOverSeveralFrames)
{
    Floor();
    Box({0.0f, 0.49f / 2.0f, 7.0f}, {4.0f, 0.49f, 10.0f}); // front face at z = 2
    Character character = Spawn({0.0f, 0.0f, 0.0f}, RunnerWithVisual);
    character.Handler->SetInput(0.0f, 1.0f);
    const Engine::Transform& visual = *character.Locomotion->Visual();
    float largestStepRise = 0.0f;
    float largestDrawnRise = 0.0f;
    float body = character.Position().y;
    float drawn = visual.DrawPosition().y;
    for (int i = 0; i < 144 * 2; ++i)
    {
        Runtime().RunFrame(1.0 / 144.0);
        largestStepRise = std::max(largestStepRise, character.Position().y - body);
        largestDrawnRise = std::max(largestDrawnRise, visual.DrawPosition().y - drawn);
        body = character.Position().y;
        drawn = visual.DrawPosition().y;
    }
    ASSERT_NEAR(character.Position().y, 0.49f, 0.05f) << "the step was climbed";
    EXPECT_GT(largestStepRise, 0.3f) << "the simulated body still rises in one step";
    EXPECT_LT(largestDrawnRise, 0.06f) << "no frame draws it rising more than a few centimetres";
    EXPECT_NEAR(visual.DrawPosition().y, character.Position().y, 1e-3f) << "and the drawing catches up";
}

} // namespace
