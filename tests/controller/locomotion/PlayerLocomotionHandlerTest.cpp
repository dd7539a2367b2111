// The player's handler: input gathered over frames, consumed by the next physics step.

#include "LocomotionScene.h"

#include "controller/Character/PlayerLocomotionHandler.h"
#include "controller/Character/ILookSource.h"
#include "controller/Input/TouchControlsInput.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"

#include "controller/Events/CharacterEvents.h"
#include "kitbase/Events/EventHandler.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace LocomotionScene;

namespace
{

// Stands where a camera rig would: the third-person view turns input by its rotation.
class FixedLookSource : public Engine::Component, public ILookSource
{
public:
    Engine::SceneObject* SceneObject() const override { return &Owner(); }
    glm::vec3 GetLookPosition() const override { return GetTransform().Position(); }
    // Read from the transform on each call, so turning the object turns the look.
    glm::vec3 GetLookDirection() const override { return GetTransform().Forward(); }
};

// Runs the real player handler on scripted axes. Frames gather input and physics steps of 0.02 s
// consume it, so the tests choose frame lengths that make the two fall out of time with each
// other.
class PlayerLocomotionHandlerTest : public ::testing::Test, public Fixture
{
protected:
    struct Player
    {
        Engine::SceneObject* Object;
        CharacterLocomotion* Locomotion;
        PlayerLocomotionHandler* Handler;
        Engine::RigidBody* Body;
    };

    // The input system and the floor are in place before a test spawns its player.
    PlayerLocomotionHandlerTest()
    {
        m_Input = &Runtime().AddSystem<Engine::Input>().AddScripted();
        Floor();
    }

    Player Spawn(bool thirdPerson)
    {
        Engine::Template player("Player", [&](Engine::SceneObject& root) {
            root.SetLayer(Kitbase::LayerManager::CharacterLayer);
            root.AddComponent<NetworkCharacter>();
            auto& body = root.AddComponent<Engine::RigidBody>();
            body.SetFreezeRotation(true);
            body.SetUseGravity(false);
            auto& capsule = root.AddComponent<Engine::CapsuleCollider>(0.4f, 1.8f, glm::vec3(0.0f, 0.9f, 0.0f));
            auto& locomotion = root.AddComponent<CharacterLocomotion>();
            using namespace Controller::Character::MovementTypes;
            // The type added first is the one the character starts with, so third person has to go
            // in ahead of first person.
            if (thirdPerson)
            {
                locomotion.AddMovementType(std::make_unique<ThirdPerson>());
            }
            locomotion.AddMovementType(std::make_unique<FirstPerson>());
            locomotion.SetCharacterCollider(&capsule);
            root.AddComponent<PlayerLocomotionHandler>();
            root.AddComponent<TouchControlsInput>();
        });
        Engine::SceneObject& object = player.Instantiate({0.0f, 0.0f, 0.0f}, Engine::Math::Identity);
        return {&object, object.GetComponent<CharacterLocomotion>(), object.GetComponent<PlayerLocomotionHandler>(),
                object.GetComponent<Engine::RigidBody>()};
    }

    // Points at the source inside the runtime's input system; the fixture does not own it.
    Engine::ScriptedInput* m_Input = nullptr;
};

// Look input is a sum, not a latest value. Four frames gather 3 each, and the last 3 still wait
// for a step when the test looks, which leaves 9. Keeping only the newest frame's value would give
// 3 + 3 = 6.
TEST_F(PlayerLocomotionHandlerTest, LookInputOfFramesWithoutAStepIsAddedForTheNextStep)
{
    Player player = Spawn(false);
    m_Input->SetAxis("Mouse X", 3.0f);
    // Frames of 0.01 s: a physics step runs in every second frame, before that frame's update.
    for (int frame = 0; frame < 4; ++frame)
    {
        Runtime().RunFrame(0.01);
    }
    // Step 1 (frame 2) used frame 1's 3; step 2 (frame 4) the 3 + 3 of frames 2 and 3.
    EXPECT_NEAR(player.Handler->Yaw(), 9.0f, 1e-4f);
    // The body has turned as far as the handler's yaw, so the step applied the angle as well as
    // counting it.
    EXPECT_NEAR(Engine::Math::Yaw(player.Body->Rotation()), 9.0f, 1e-3f);
}

TEST_F(PlayerLocomotionHandlerTest, EachFramesLookInputTurnsOnceAtAnyFrameRate)
{
    // Frame lengths from 144 fps down to 10 fps: one step every few frames, up to five a frame.
    for (double frame : {1.0 / 144.0, 1.0 / 60.0, 1.0 / 50.0, 1.0 / 40.0, 1.0 / 30.0, 0.1})
    {
        Player player = Spawn(false);
        const float startYaw = player.Handler->Yaw();
        const float startPitch = player.Handler->Pitch();
        m_Input->SetAxis("Mouse X", 1.0f);
        m_Input->SetAxis("Mouse Y", 0.5f);
        constexpr int Frames = 30;
        for (int i = 0; i < Frames; ++i)
        {
            Runtime().RunFrame(frame);
        }
        // With the axes back at zero, the extra frames below let a step collect what is left
        // without adding to it.
        m_Input->SetAxis("Mouse X", 0.0f);
        m_Input->SetAxis("Mouse Y", 0.0f);
        // Frames until a step has taken what the last looking frames gathered.
        for (int i = 0; i < 3; ++i)
        {
            Runtime().RunFrame(0.02);
        }
        // The turn is 30 frames times 1 whatever the frame length. If each step used the frame's
        // input again, 10 fps would give 150.
        EXPECT_NEAR(player.Handler->Yaw() - startYaw, Frames * 1.0f, 1e-3f) << 1.0 / frame << " fps";
        EXPECT_NEAR(player.Handler->Pitch() - startPitch, Frames * 0.5f, 1e-3f) << 1.0 / frame << " fps";
        // The next player spawns on the same spot, so this one is removed and a frame is run
        // before the loop goes round.
        Runtime().Destroy(*player.Object);
        Runtime().RunFrame(0.02);
    }
}

// Movement axes are a held state, unlike look input: a step takes the latest reading and does not
// add up the frames between steps.
TEST_F(PlayerLocomotionHandlerTest, AStepHandsOnTheAxesOfTheLatestFrame)
{
    Player player = Spawn(false);
    m_Input->SetAxis("Vertical", 1.0f);
    Runtime().RunFrame(0.01);
    m_Input->SetAxis("Vertical", 0.0f);
    Runtime().RunFrame(0.01); // the step runs before this frame's read: it still sees 1
    EXPECT_EQ(player.Locomotion->InputVector().y, 1.0f);
    Runtime().RunFrame(0.01);
    Runtime().RunFrame(0.01); // released in the frame before this step: zeros
    EXPECT_EQ(player.Locomotion->InputVector().y, 0.0f);
}

TEST_F(PlayerLocomotionHandlerTest, ThirdPersonTurnsTowardTheCameraRelativeDirection)
{
    Player player = Spawn(true);
    Engine::SceneObject& camera = Engine::SceneObject::Create("Camera");
    camera.GetTransform().SetRotation(Engine::Math::Euler(0.0f, 90.0f, 0.0f));
    FixedLookSource& look = camera.AddComponent<FixedLookSource>();
    // The cast matters: ILookSource is the second base of FixedLookSource, so its pointer may
    // differ from the component's own, and listeners receive the interface.
    Kitbase::EventHandler::Execute(*player.Object, CharacterEvents::OnCharacterAttachLookSource,
                                   static_cast<ILookSource*>(&look));
    m_Input->SetAxis("Vertical", 1.0f); // "forward" as the camera sees it: world +x
    float previous = 0.0f;
    for (int step = 0; step < 100; ++step)
    {
        Runtime().RunFrame(0.02);
        const float yaw = Engine::Math::Yaw(player.Body->Rotation());
        // Overshooting 90 degrees and swinging back would lower the yaw and fail here, even if the
        // final angle were right.
        EXPECT_GE(yaw + 1e-3f, previous) << "turns one way only";
        previous = yaw;
    }
    EXPECT_NEAR(previous, 90.0f, 0.5f);
    EXPECT_GT(player.Body->Position().x, 0.5f) << "runs along the camera's forward";
    // The character turns its body into the wanted direction and then runs straight ahead, so no
    // sideways input remains although the run goes along world x.
    EXPECT_NEAR(player.Locomotion->InputVector().x, 0.0f, 1e-6f);
}

TEST_F(PlayerLocomotionHandlerTest, NaNAxesAreReadAsNoInput)
{
    Player player = Spawn(false);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    m_Input->SetAxis("Vertical", nan);
    m_Input->SetAxis("Mouse X", nan);
    for (int frame = 0; frame < 10; ++frame)
    {
        Runtime().RunFrame(0.02);
    }
    EXPECT_EQ(player.Handler->Forward(), 0.0f);
    // Look input is added up, so a single NaN let into the sum would stay in the yaw for good.
    EXPECT_TRUE(std::isfinite(player.Handler->Yaw()));
    EXPECT_NEAR(glm::length(player.Body->Position()), 0.0f, 1e-3f);
}

TEST_F(PlayerLocomotionHandlerTest, PlayerInputReportsDisabledAfterDeathAndStillReads)
{
    Player player = Spawn(false);
    PlayerInput* input = player.Object->GetComponent<PlayerInput>();
    m_Input->SetAxis("Horizontal", 0.5f);
    // One frame lets the scripted axis be read before the character dies.
    Runtime().RunFrame(0.02);
    // The typed null stands for a death without an attacker; a bare nullptr would not carry the
    // object type.
    Kitbase::EventHandler::Execute(*player.Object, CharacterEvents::OnCharacterDeath, glm::vec3(0.0f), glm::vec3(0.0f),
                                   static_cast<Engine::SceneObject*>(nullptr));
    EXPECT_FALSE(input->Enabled());
    // Being disabled is only reported. The axis keeps its value, so a caller that wants no input
    // after death has to ask Enabled itself.
    EXPECT_EQ(input->GetAxisRaw("Horizontal"), 0.5f);
    Kitbase::EventHandler::Execute(*player.Object, CharacterEvents::OnCharacterRevive);
    EXPECT_TRUE(input->Enabled());
}

} // namespace
