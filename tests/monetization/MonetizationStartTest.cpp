// The monetization objects in the whole game: made 15 frames after the main scene starts, once.

#include "support/GameFixture.h"

#include "monetization/MonetizationInitializer.h"
#include "monetization/MonetizationManager.h"
#include "monetization/keys.h"

namespace
{

class MonetizationStart : public Tests::GameFixture
{
};

TEST_F(MonetizationStart, TheOrchestratorAndItsKeysAppearFifteenFramesInAndSetTheFrameRate)
{
    StartMainScene();
    EXPECT_TRUE(Monetization::MonetizationInitializer::Initialized());
    Runtime().GetClock().SetTargetFrameRate(30);
    for (int frame = 1; frame < Monetization::MonetizationInitializer::InitializeSkipFrameCount; ++frame)
    {
        Frame();
        ASSERT_EQ(Monetization::MonetizationManager::Instance(), nullptr) << "frame " << frame;
    }
    Frame();
    ASSERT_NE(Monetization::MonetizationManager::Instance(), nullptr);
    EXPECT_NE(Monetization::keys::Instance(), nullptr);
    Frame();
    EXPECT_EQ(Runtime().GetClock().TargetFrameRate(), 60);

    // A second initializer in the same run makes nothing more.
    Runtime().CreateObject("AnotherInitializer").AddComponent<Monetization::MonetizationInitializer>();
    for (int frame = 0; frame < 20; ++frame)
    {
        Frame();
    }
    std::vector<Monetization::MonetizationManager*> managers;
    Runtime().FindObjectsOfType(managers);
    EXPECT_EQ(managers.size(), 1u);
}

} // namespace
