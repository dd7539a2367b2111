// A headless match in which the player, driven by scripted input, runs across the test map.

#include "support/GameFixture.h"

#include "controller/Character/CharacterLocomotion.h"
#include "controller/Character/PlayerCharacter.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/RigidBody.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/Core/GameMatch.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{

// Plays a real match without a window and measures the player's run and jump from the outside,
// through the position its locomotion reports. Scripted axes and taps go into the input system,
// the frames carry them to the character, and the tests compare positions before and after. A
// match has to be active before a local player can be looked up, so each test begins with
// StartScriptedMatch.
class LocomotionMatchTest : public Tests::GameFixture
{
protected:
    // Starts a match whose player listens to a scripted input source; the source, or none when the
    // match did not start.
    Engine::ScriptedInput* StartScriptedMatch()
    {
        // An input system that is already there is reused, so a second one is added only when none
        // is found.
        Engine::Input* input = Engine::Input::Find();
        if (!input)
        {
            input = &Runtime().AddSystem<Engine::Input>();
        }
        Engine::ScriptedInput& script = input->AddScripted();
        StartMainScene();
        Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance();
        framework->StartGame();
        // There may be no current match for some frames, so the pointer is tested before IsActive.
        bool started = RunUntil([&] { return framework->CurrentMatch() && framework->CurrentMatch()->IsActive(); });
        return started ? &script : nullptr;
    }
};

TEST_F(LocomotionMatchTest, ThePlayerRunsAcrossTheTestMapOnScriptedInput)
{
    Engine::ScriptedInput* scripted = StartScriptedMatch();
    ASSERT_NE(scripted, nullptr);
    Engine::ScriptedInput& script = *scripted;
    PlayerCharacter* player = PlayerCharacter::Local();
    ASSERT_NE(player, nullptr);
    CharacterLocomotion* locomotion = player->CharacterLocomotion();
    ASSERT_NE(locomotion, nullptr);
    // The condition is never true, so RunUntil serves as a plain wait of 30 frames.
    RunUntil([&] { return false; }, 30); // land at the spawn point
    const glm::vec3 start = locomotion->Position();

    script.SetAxis("Vertical", 1.0f);
    RunUntil([&] { return false; }, 180); // three seconds
    const glm::vec3 end = locomotion->Position();
    const glm::vec3 forward = locomotion->Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    // The projection counts only distance along the facing: sideways drift adds nothing and a
    // backward run comes out negative. The ideal 5 * 3 = 15 m lies inside the bounds of 10 and 17.
    const float along = glm::dot(end - start, forward);
    EXPECT_GT(along, 10.0f) << "about 5 m/s for 3 s";
    EXPECT_LT(along, 17.0f);
    EXPECT_NEAR(end.y, 0.0f, 0.1f) << "stays on the floor";
    EXPECT_TRUE(locomotion->IsGrounded());
}

} // namespace

namespace
{

TEST_F(LocomotionMatchTest, ThePlayersJumpClearsAboutOneMetreTwentyAndLandsWithinASecond)
{
    Engine::ScriptedInput* scripted = StartScriptedMatch();
    ASSERT_NE(scripted, nullptr);
    Engine::ScriptedInput& script = *scripted;
    CharacterLocomotion* locomotion = PlayerCharacter::Local()->CharacterLocomotion();
    RunUntil([&] { return false; }, 30);
    const float ground = locomotion->Position().y;
    script.Tap("Jump");
    float peak = ground;
    int framesUp = 0;
    // All 120 frames are played even after the landing, so the last height check sees the player
    // at rest.
    for (int frame = 0; frame < 120; ++frame)
    {
        Frame();
        peak = std::max(peak, locomotion->Position().y);
        // The 2 cm margin keeps small settling movements from counting as flight.
        if (locomotion->Position().y > ground + 0.02f)
        {
            ++framesUp;
        }
    }
    RecordProperty("peak", std::to_string(peak - ground));
    RecordProperty("framesUp", framesUp);
    EXPECT_NEAR(peak - ground, 1.2f, 0.25f);
    EXPECT_GT(framesUp, 0);
    EXPECT_LT(framesUp, 60) << "back on the ground within a second (60 frames)";
    EXPECT_NEAR(locomotion->Position().y, ground, 0.05f);
}

} // namespace
