// Broken power-up lists are refused at load with the file, the field and the problem.

#include "support/ContentFileLoad.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

// Feeds one broken JSON body after another to the content loader under the path of a real content
// file, and expects each to be refused with a message that leads to the fault. The cases cover an
// unknown kind, a kind listed twice, a zero duration, a missing list and a bot's list that gives a
// kind without its full name.
TEST(PowerUpContent, BrokenPowerUpListsAreRefusedNamingTheFileFieldAndProblem)
{
    const struct
    {
        const char* File;
        const char* Body;
        // Searched for as a part of the message. Where it stops after the field, as for the
        // duration, the wording that follows is left open.
        const char* Problem;
    } cases[] = {
        {"Characters/PowerUps.json", R"({"type": "PowerUpSettings", "powerUps": [{"kind": "Game.PowerUps.Nope"}]})",
         "Characters/PowerUps.json: powerUps[0].kind: 'Game.PowerUps.Nope' is not a power-up kind"},
        {"Characters/PowerUps.json",
         R"({"type": "PowerUpSettings", "powerUps": [{"kind": "Game.PowerUps.Shield"}, {"kind": "Game.PowerUps.Shield"}]})",
         "Characters/PowerUps.json: powerUps[1].kind: 'Game.PowerUps.Shield' is listed twice"},
        {"Characters/PowerUps.json",
         R"({"type": "PowerUpSettings", "powerUps": [{"kind": "Game.PowerUps.Shield", "duration": 0}]})",
         "Characters/PowerUps.json: powerUps[0].duration"},
        {"Characters/PowerUps.json", R"({"type": "PowerUpSettings"})", "Characters/PowerUps.json: powerUps"},
        {"Characters/BotBrain.json", R"({"type": "BotBrain", "powerUps": [{"kind": "Shield", "weight": 1}]})",
         "Characters/BotBrain.json: powerUps[0].kind: 'Shield' is not a power-up kind"},
    };
    for (const auto& c : cases)
    {
        const Tests::ContentFileLoad load = Tests::LoadContentFile(c.File, c.Body);
        EXPECT_FALSE(load.Loaded) << c.Body;
        // Stops the test when there is no problem to read, since front() below needs one.
        ASSERT_FALSE(load.Problems.empty()) << c.Body;
        EXPECT_NE(load.Problems.front().find(c.Problem), std::string::npos) << load.Problems.front();
    }
}

} // namespace
