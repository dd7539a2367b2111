// Bots fire power-ups by their rolls: a roll that passes the probability starts the chosen kind
// unless it is already running; one that fails starts nothing.

#include "support/GameFixture.h"

#include "controller/Character/BaseCharacter.h"
#include "engine/time/Time.h"
#include "framework/Character/FrameworkCharacter.h"
#include "framework/Core/FrameworkManager.h"
#include "game/AI/LavaNpcAgent.h"
#include "game/PowerUps/Shield.h"

#include <vector>

namespace
{

// Runs a real match in which every bot may use only the shield, and watches for 4.5 seconds of
// game time what its rolls do. StartMatch collects the bots, and the test sets their chances
// before they are initialized. It then notes when each shield first started, so a later roll that
// restarted a running one would show as a changed start time.
class BotPowerUpTest : public Tests::GameFixture
{
protected:
    std::vector<LavaNpcAgent*> StartMatch()
    {
        StartMainScene();
        Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance();
        EXPECT_TRUE(StartGameAndWait());
        std::vector<LavaNpcAgent*> agents;
        for (const auto& character : framework->CurrentMatch()->Characters())
        {
            // Empty slots and characters without this agent are passed over.
            if (auto* agent = character ? character->GetComponent<LavaNpcAgent>() : nullptr)
            {
                agents.push_back(agent);
            }
        }
        return agents;
    }
};

TEST_F(BotPowerUpTest, ARollThatPassesStartsTheChosenPowerUpUnlessItRunsAndOneThatFailsStartsNothing)
{
    const struct
    {
        float Probability;
        bool Fired;
    } cases[] = {{1.0f, true}, {0.0f, false}};
    for (const auto& c : cases)
    {
        // Comparing addresses picks out the first case, which already has the fixture's own SetUp;
        // the next one needs a new match, so the fixture is rebuilt by hand.
        if (&c != &cases[0])
        {
            TearDown();
            SetUp();
        }
        std::vector<LavaNpcAgent*> agents = StartMatch();
        ASSERT_FALSE(agents.empty());
        for (LavaNpcAgent* agent : agents)
        {
            ASSERT_FALSE(agent->IsInitialized());
            agent->SetPowerUps({{"Game.PowerUps.Shield", 1.0f}});
            agent->SetPowerUpUseProbability(c.Probability);
            // Rolls come every half second, well inside the shield's five.
            agent->SetPowerUpUseRate({0.5f, 0.5f});
        }
        // -2 stands for not started yet.
        std::vector<float> firstStart(agents.size(), -2.0f);
        // Ends before a shield's five seconds are over, so one started by any roll in this time is
        // still running at the final check.
        const float end = Engine::Time::Now() + 4.5f;
        // The condition runs again and again while the match plays, so it also does the watching;
        // 60 * 6 only caps the wait.
        RunUntil([&] {
            for (size_t i = 0; i < agents.size(); ++i)
            {
                const auto* shield = agents[i]->FrameworkCharacter()->GetPowerUp<Game::PowerUps::Shield>();
                if (shield->IsActive() && firstStart[i] == -2.0f)
                {
                    firstStart[i] = shield->StartTime();
                }
                // Later rolls find it running and leave its time alone.
                EXPECT_TRUE(!shield->IsActive() || shield->StartTime() == firstStart[i]);
            }
            return Engine::Time::Now() >= end;
        }, 60 * 6);
        for (size_t i = 0; i < agents.size(); ++i)
        {
            EXPECT_EQ(agents[i]->FrameworkCharacter()->IsPowerUpActive<Game::PowerUps::Shield>(), c.Fired)
                << "probability " << c.Probability << ", bot " << i;
        }
    }
}

} // namespace
