// Broken power-up lists are refused at load with the file, the field and the problem.

#include "app/ContentTypes.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/support/ScopedTempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

TEST(PowerUpContent, BrokenPowerUpListsAreRefusedNamingTheFileFieldAndProblem)
{
    const struct
    {
        const char* File;
        const char* Body;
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
        Tests::ScopedTempDir folder;
        std::filesystem::create_directories(folder / "Characters");
        std::ofstream(folder / c.File) << c.Body;
        Engine::Runtime runtime;
        App::ContentTypes::Register(runtime.GetResources());
        std::vector<std::string> problems;
        EXPECT_FALSE(runtime.GetResources().LoadFile(folder / c.File, folder.Path(), problems)) << c.Body;
        ASSERT_FALSE(problems.empty()) << c.Body;
        EXPECT_NE(problems.front().find(c.Problem), std::string::npos) << problems.front();
    }
}

} // namespace
