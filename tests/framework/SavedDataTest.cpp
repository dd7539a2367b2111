// What the save holds on a fresh install and how coins and the map sequence change it.

#include "support/GameFixture.h"

#include "engine/device/Device.h"
#include "engine/store/KeyValueStore.h"
#include "framework/Core/Coins.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/Core/FrameworkMode.h"
#include "framework/Core/SaveManager.h"
#include "framework/Maps/MapData.h"
#include "framework/Maps/MapManager.h"
#include "controller/Events/Events.h"
#include "kitbase/Events/EventHandler.h"

namespace
{

// Puts values in through the raw store, setters, events and device overrides, and checks what the
// framework makes of them on the fixture's runtime. Where the calls themselves matter, a listener
// adds an entry to a vector, so one comparison covers how many calls came, with what value and in
// which order. Listeners point at the test or at a local watcher, and are taken off again before
// that object goes away.
class SavedDataTest : public Tests::GameFixture
{
public:
    std::vector<int32_t> Heard;
    void OnCoins(int32_t value) { Heard.push_back(value); }
};

TEST_F(SavedDataTest, AFreshInstallHasItsDefaults)
{
    EXPECT_EQ(Framework::Coins::Value(), 2500);
    EXPECT_EQ(Framework::SaveManager::SavedMap(), 0);
    EXPECT_EQ(Framework::SaveManager::SavedPlayerSkin(), "Schoolgirl");
    EXPECT_FALSE(Framework::SaveManager::IsFirstPerson());
    // Goes past the Coins setter to leave text under the key that Value reads as a number. The
    // balance must come back as the 2500 default, not as zero.
    Runtime().Store().SetString("Coins", "lots");
    EXPECT_EQ(Framework::Coins::Value(), 2500) << "a key of the other kind reads as its default";
}

TEST_F(SavedDataTest, ANegativeBalanceIsRefusedButStillHeard)
{
    auto listener = Kitbase::Action<int32_t>::Bind(this, &SavedDataTest::OnCoins);
    Framework::Coins::OnValueChanged().AddListener(listener);
    Framework::Coins::SetValue(300);
    Framework::Coins::SetValue(-5);
    Framework::Coins::OnValueChanged().RemoveListener(listener);
    EXPECT_EQ(Framework::Coins::Value(), 300);
    // The second 300 comes from the refused -5: listeners are called again, with the balance that
    // stands and not with the one asked for.
    EXPECT_EQ(Heard, (std::vector<int32_t>{300, 300}));
}

TEST_F(SavedDataTest, TheMapSequenceAdvancesOnAWinAndWrapsAndABadSavedIndexReadsAsZero)
{
    // The maps are registered before the main scene starts, because the sequence given to it names
    // them by these resource paths.
    for (const char* name : {"A", "B", "C"})
    {
        auto data = std::make_unique<Framework::Maps::MapData>();
        data->SetSceneName(name);
        Runtime().GetResources().Register(std::string("Maps/") + name, std::move(data));
    }
    // Three maps have the indices 0 to 2, so a saved 5 is out of range: it reads as 0 and the
    // sequence stands at A.
    Runtime().Store().SetInt("SaveMap", 5);
    StartMainScene({"Maps/A", "Maps/B", "Maps/C"});
    Framework::MapManager* maps = Framework::MapManager::Instance();
    EXPECT_EQ(Framework::SaveManager::SavedMap(), 0);
    EXPECT_EQ(maps->CurrentMapData()->Name(), "A");

    // Index 2 is C, the last map. The first win goes from 2 round to 0, which is A, and the second
    // from 0 to 1, which is B.
    Framework::SaveManager::SetSavedMap(2);
    maps->OnMapCompleted();
    EXPECT_EQ(Framework::SaveManager::SavedMap(), 0);
    EXPECT_EQ(maps->CurrentMapData()->Name(), "A");
    maps->OnMapCompleted();
    EXPECT_EQ(maps->CurrentMapData()->Name(), "B");
}

// A mode that ends the game when asked, to watch the order of the end.
class EndingMode : public Framework::FrameworkMode
{
public:
    void End(Framework::GameFinish type) { OnGameEnd(type); }
};

class EndWatcher
{
public:
    std::vector<std::string> Lines;
    // Not owned. It must be set before an event arrives, since both handlers read it.
    const EndingMode* Mode = nullptr;
    void Finished(Framework::GameFinish type)
    {
        Lines.push_back(std::string(type == Framework::GameFinish::Win ? "win" : "lose") +
                        (Mode->IsFinished() ? " finished" : " running"));
    }
    void Paused(bool paused) { Lines.push_back(std::string(paused ? "paused" : "resumed") + (Mode->IsFinished() ? " finished" : " running")); }
};

TEST_F(SavedDataTest, EndingTheGameAnnouncesTheOutcomeThenPausesThenFinishes)
{
    EndingMode& mode = Engine::SceneObject::Create("mode").AddComponent<EndingMode>();
    EndWatcher watcher{{}, &mode};
    auto finished = Kitbase::Action<Framework::GameFinish>::Bind(&watcher, &EndWatcher::Finished);
    auto paused = Kitbase::Action<bool>::Bind(&watcher, &EndWatcher::Paused);
    Kitbase::EventHandler::Subscribe(Events::OnGameFinished, finished);
    Kitbase::EventHandler::Subscribe(Events::OnMatchPaused, paused);
    mode.End(Framework::GameFinish::Lose);
    Kitbase::EventHandler::Unsubscribe(Events::OnGameFinished, finished);
    Kitbase::EventHandler::Unsubscribe(Events::OnMatchPaused, paused);
    // Both lines say running although the mode is finished once End returns: the finished state is
    // set only after the two events have gone out.
    EXPECT_EQ(watcher.Lines, (std::vector<std::string>{"lose running", "paused running"}));
    EXPECT_TRUE(mode.IsFinished());
}

TEST_F(SavedDataTest, LowEndDevicesAreToldByMemoryThenByTheInterfaceLevel)
{
    // Memory of 2048 is low end even with API 30, while at 2049 the API level decides: 23 is low
    // end, 30 is not. Unknown facts never make a device low end: zero memory, "API-ab" and a
    // system without an API number all give false. The space in "API- 9" is skipped, so it counts
    // as 9.
    struct Case
    {
        int Memory;
        std::string System;
        bool LowEnd;
    } cases[] = {
        {2048, "Android OS 11 / API-30", true}, {2049, "Android OS 11 / API-30 (RP1A)", false},
        {2049, "Android OS 6 / API-23", true},  {2049, "Android OS / API-ab (x)", false},
        {0, "Android OS 11 / API-30", false},   {4096, "Linux 6.1.0", false},
        {4096, "Android OS / API- 9 (x)", true},
    };
    Engine::Device& device = Runtime().GetDevice();
    for (const Case& c : cases)
    {
        device.SetSystemMemoryOverride(c.Memory);
        device.SetOperatingSystemOverride(c.System);
        EXPECT_EQ(Framework::FrameworkManager::IsLowEndDevice(), c.LowEnd) << c.Memory << " " << c.System;
    }
}

} // namespace
