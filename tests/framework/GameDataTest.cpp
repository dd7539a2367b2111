// The global data assets and mode data: defaults of a fresh install and how modes are found.

#include "controller/Modes/BaseModeData.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/KeyValueStore.h"
#include "framework/Core/FrameworkData.h"
#include "game/Core/LavaGameData.h"
#include "game/Modes/Lava/LavaModeData.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{

// The tests work on a bare Runtime with no scene and no shipped content, so what they read is
// either a default or something they put in themselves. The static accessors of FrameworkData and
// BaseModeData take no runtime, so one has to be alive before they are called. Each runtime starts
// with its own store.
TEST(FrameworkDataTest, AFreshInstallDrawsOneNicknameAndKeepsIt)
{
    for (uint64_t seed : {1u, 2u, 3u, 99u})
    {
        Engine::Runtime runtime;
        runtime.GetRandom().SetSeed(seed);
        std::string first = Framework::FrameworkData::Nickname();
        ASSERT_EQ(first.rfind("Player", 0), 0u) << first;
        // "Player" is six letters long, so the number starts at index 6. The upper bound is
        // exclusive.
        int number = std::stoi(first.substr(6));
        EXPECT_GE(number, 87523);
        EXPECT_LT(number, 695718);
        EXPECT_EQ(Framework::FrameworkData::Nickname(), first);
        EXPECT_EQ(runtime.Store().GetString("Nickname"), first);
    }
}

TEST(FrameworkDataTest, ANicknameKeyHoldingANumberReadsAsAbsent)
{
    Engine::Runtime runtime;
    // A value of the wrong type counts as no nickname, so a new one is drawn; SetNickname can then
    // still write under that key.
    runtime.Store().SetInt("Nickname", 12);
    EXPECT_EQ(Framework::FrameworkData::Nickname().rfind("Player", 0), 0u);
    Framework::FrameworkData::SetNickname("Lava Queen");
    EXPECT_EQ(Framework::FrameworkData::Nickname(), "Lava Queen");
}

TEST(ModeDataTest, LoadModeFindsTheFirstAssetWithTheIndexAndBotsDefaultToFive)
{
    Engine::Runtime runtime;
    Engine::Resources& resources = runtime.GetResources();
    auto first = std::make_unique<LavaModeData>();
    first->SetIndex(3);
    // Taken before the move below, which hands ownership to the resources.
    LavaModeData* expected = first.get();
    auto second = std::make_unique<LavaModeData>();
    second->SetIndex(3);
    resources.Register("Modes/A", std::move(first));
    resources.Register("Modes/B", std::move(second));
    EXPECT_EQ(BaseModeData::LoadMode(3), expected);
    EXPECT_EQ(BaseModeData::LoadMode(4), nullptr);
    EXPECT_EQ(expected->BotCount(), 5);
    EXPECT_EQ(LavaGameData().DefaultPlayerSkin(), "Schoolgirl");
}

} // namespace
