// A running match allocates nothing per frame: the player sprinting up a shipped map with the bots
// standing by and the lava rising, frame after frame. (Starting a jump or a fall does allocate: the
// jump's delayed push is a scheduled event and the fall subscribes to the landing.)

#include "support/GameFixture.h"

#include "AllocationCounter.h"
#include "controller/Character/PlayerCharacter.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/Core/GameMatch.h"

#include <gtest/gtest.h>

namespace
{

class MatchSteadyFrameTest : public Tests::GameFixture
{
};

TEST_F(MatchSteadyFrameTest, FramesOfARunningMatchAllocateNothing)
{
    Engine::ScriptedInput& script = Runtime().AddSystem<Engine::Input>().AddScripted();
    StartMainScene({"maps/SpiralTower"});
    Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance();
    ASSERT_TRUE(StartGameAndWait());
    script.SetAxis("Vertical", 1.0f);
    script.Press("Sprint");
    for (int frame = 0; frame < 60; ++frame)
    {
        if (frame == 10)
        {
            script.Tap("Jump");
        }
        Frame();
    }
    ASSERT_NE(PlayerCharacter::Local(), nullptr);

    AllocationCounter::Scope scope;
    for (int frame = 0; frame < 90; ++frame)
    {
        Frame();
    }
    EXPECT_EQ(scope.Allocations(), 0u);
    EXPECT_NE(framework->CurrentMatch(), nullptr) << "the match should still be running";
}

} // namespace
