// Loading maps behind the load screen: the map sequence in the save, the bar and the pause before
// activation, the screen hidden once the match exists, and maps that cannot load.

#include "support/GameFixture.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/Maps/LoadScreen.h"
#include "framework/Maps/MapManager.h"
#include "game/Maps/LavaMapData.h"

#include <limits>

namespace
{

using Framework::FrameworkManager;
using Framework::MapManager;

// The tests drive MapManager and FrameworkManager through the real main scene and watch the saved
// index, the load screen and the loaded scenes. The sequence tests write "SaveMap" to the store
// first, then start the main scene with a list of maps and call OnMapCompleted in place of
// playing. The loading tests call StartGame and step frames, since loading, the pause and the
// creation of the match are spread over several of them.
class MapLoadingTest : public Tests::GameFixture
{
protected:
    // Map data naming a scene, registered at "Maps/<name>".
    std::string AddMapData(const std::string& name, const std::string& scene)
    {
        // Ownership passes to the resources, so callers keep the path and load the data by it.
        auto data = std::make_unique<LavaMapData>();
        data->SetSceneName(scene);
        std::string path = "Maps/" + name;
        Runtime().GetResources().Register(path, std::move(data));
        return path;
    }

    // The argument makes the search include inactive objects, which is needed because the screen
    // is inactive whenever nothing is loading.
    Framework::Maps::LoadScreen* Screen() { return Runtime().FindObjectOfType<Framework::Maps::LoadScreen>(true); }
    bool InMenu() { return !FrameworkManager::Instance()->CurrentMatch() && !MapManager::Instance()->HasLoadedMap(); }
};

TEST_F(MapLoadingTest, TheSequenceWrapsAfterTheLastMapAndOnlyAWinAdvancesIt)
{
    // Index 2 is the last of three maps, so one win leads back to index 0, both in the store and
    // in the current map.
    Runtime().Store().SetInt("SaveMap", 2);
    StartMainScene({"maps/SpiralTower", "maps/SkyIslands", "maps/CliffFace"});
    MapManager* maps = MapManager::Instance();
    EXPECT_EQ(maps->CurrentMapData()->Name(), "CliffFace");
    maps->OnMapCompleted();
    EXPECT_EQ(Runtime().Store().GetInt("SaveMap", -1), 0);
    EXPECT_EQ(maps->CurrentMapData()->Name(), "SpiralTower");
}

class SavedIndexOutsideTheList : public MapLoadingTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(SavedIndexOutsideTheList, ReadsAsTheFirstMapIsStoredAndAWinMovesOnFromThere)
{
    Runtime().Store().SetInt("SaveMap", GetParam());
    StartMainScene({"maps/SpiralTower", "maps/SkyIslands", "maps/CliffFace"});
    MapManager* maps = MapManager::Instance();
    EXPECT_EQ(maps->CurrentMapData()->Name(), "SpiralTower");
    // The bad index is replaced in the save as well, so the win that follows counts from 0 and
    // stores 1.
    EXPECT_EQ(Runtime().Store().GetInt("SaveMap", -1), 0);
    maps->OnMapCompleted();
    EXPECT_EQ(maps->CurrentMapData()->Name(), "SkyIslands");
    EXPECT_EQ(Runtime().Store().GetInt("SaveMap", -1), 1);
}

// 3 is the first index past the end of the list. The two extremes would show up any arithmetic
// done on the saved number before its range is checked.
INSTANTIATE_TEST_SUITE_P(Indices, SavedIndexOutsideTheList,
                         ::testing::Values(3, 5, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));

TEST_F(MapLoadingTest, MapsPlayedInsteadOfTheSequenceLeaveTheSavedPlaceAlone)
{
    Runtime().Store().SetInt("SaveMap", 2);
    // With false as the last argument the list is played on its own: it starts at its first map
    // although the save says 2, wraps after two wins, and leaves the 2 in the store.
    App::MainScene::Register(Runtime(), {"maps/SkyIslands", "maps/CliffFace"}, false);
    ASSERT_TRUE(Runtime().Scenes().LoadMainScene(App::MainScene::Name));
    MapManager* maps = MapManager::Instance();
    EXPECT_EQ(maps->CurrentMapData()->Name(), "SkyIslands");
    maps->OnMapCompleted();
    EXPECT_EQ(maps->CurrentMapData()->Name(), "CliffFace");
    maps->OnMapCompleted();
    EXPECT_EQ(maps->CurrentMapData()->Name(), "SkyIslands");
    EXPECT_EQ(Runtime().Store().GetInt("SaveMap", -1), 2);
}

TEST_F(MapLoadingTest, TheScreenShowsTheBarPausesBeforeActivationAndHidesAfterTheMatchIsCreated)
{
    StartMainScene({"maps/SpiralTower"});
    Framework::Maps::LoadScreen* screen = Screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->Owner().ActiveSelf());
    FrameworkManager* framework = FrameworkManager::Instance();
    framework->StartGame();
    EXPECT_TRUE(screen->Owner().ActiveSelf()) << "shown before anything loads";
    // The scene may be unknown or already listed at this point; what matters is that it is not
    // loaded yet.
    EXPECT_FALSE(Runtime().Scenes().GetSceneByName("SpiralTower") &&
                 Runtime().Scenes().GetSceneByName("SpiralTower")->IsLoaded());

    std::vector<float> bar;
    // Negative means not seen yet, and each time is set once, on the first frame that shows the
    // event.
    double fullAt = -1.0;
    double loadedAt = -1.0;
    bool matchWhenHidden = false;
    // The limit of 120 frames, two seconds, ends the loop if the screen stays up, and the checks
    // below then fail instead of the test hanging.
    for (int frame = 0; frame < 120 && screen->Owner().ActiveSelf(); ++frame)
    {
        Frame();
        double now = Engine::Time::GetClock().NowPrecise();
        if (screen->Owner().ActiveSelf())
        {
            bar.push_back(screen->Progress());
            if (fullAt < 0.0 && screen->Progress() >= 1.0f)
            {
                fullAt = now;
            }
        }
        else
        {
            // Reached once, since the loop ends as soon as the screen is hidden; it records
            // whether the match existed in that same frame.
            matchWhenHidden = framework->CurrentMatch() != nullptr;
        }
        Engine::Scene* scene = Runtime().Scenes().GetSceneByName("SpiralTower");
        if (loadedAt < 0.0 && scene && scene->IsLoaded())
        {
            loadedAt = now;
        }
    }
    ASSERT_FALSE(bar.empty());
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end())) << "the bar only rises";
    EXPECT_GT(bar.front(), 0.0f);
    EXPECT_LT(bar.front(), 1.0f);
    // Both times must be real before they are subtracted, or the -1 marks would give a meaningless
    // pause.
    ASSERT_GE(fullAt, 0.0) << "a load held at 0.9 fills the bar";
    ASSERT_GE(loadedAt, 0.0);
    EXPECT_GE(loadedAt - fullAt, 0.25 - 1e-6) << "the pause before activation";
    // Times are seen once a frame, so three frames of slack are allowed: the pause must lie
    // between 0.25 s and 0.30 s.
    EXPECT_LT(loadedAt - fullAt, 0.25 + 3.0 / 60.0);
    EXPECT_FALSE(screen->Owner().ActiveSelf());
    EXPECT_TRUE(matchWhenHidden) << "hidden only after the match was created";
}

TEST_F(MapLoadingTest, AMapThatCannotLoadLeavesTheGameInTheMenuWithAnError)
{
    // The builder reports success but creates just a floor, so the scene itself loads and the
    // failure comes from looking for its map.
    Runtime().Scenes().RegisterScene("NoMapComponent", [](Engine::Scene&, std::string&) {
        Engine::SceneObject::Create("Floor").AddComponent<Engine::BoxCollider>(glm::vec3(10.0f, 1.0f, 10.0f));
        return true;
    });
    struct Case
    {
        std::string Scene;
        std::string Mentions;
    } cases[] = {
        {"NoSuchScene", "'NoSuchScene' does not exist"},
        {"NoMapComponent", "holds no Map component"},
    };
    std::vector<std::string> maps;
    for (const Case& c : cases)
    {
        maps.push_back(AddMapData(c.Scene, c.Scene));
    }
    StartMainScene(maps);
    MapManager* manager = MapManager::Instance();
    for (const Case& c : cases)
    {
        // Picks the map directly, so each failure is tried without having to win the one before
        // it.
        manager->SetMap(Runtime().GetResources().Load<LavaMapData>("Maps/" + c.Scene));
        Engine::LogCapture log;
        FrameworkManager::Instance()->StartGame();
        ASSERT_TRUE(RunUntil([&] { return !manager->IsLoading(); }, 120)) << c.Scene;
        // Gives the failed scene time to unload and the screen time to hide before the state is
        // checked.
        for (int i = 0; i < 5; ++i)
        {
            Frame();
        }
        // The error has to name the map data's path as well as the cause.
        EXPECT_NE(manager->LoadError().find("Maps/" + c.Scene), std::string::npos) << manager->LoadError();
        EXPECT_NE(manager->LoadError().find(c.Mentions), std::string::npos) << manager->LoadError();
        EXPECT_TRUE(InMenu()) << c.Scene;
        EXPECT_FALSE(Screen()->Owner().ActiveSelf()) << c.Scene;
        EXPECT_EQ(Runtime().Scenes().GetSceneByName(c.Scene), nullptr) << c.Scene << " is not left loaded";
    }
    // The game can still start a good map afterwards.
    manager->SetMap(Runtime().GetResources().Load<LavaMapData>(App::TestMap::DataPath));
    FrameworkManager::Instance()->StartGame();
    EXPECT_TRUE(RunUntil([&] {
        return FrameworkManager::Instance()->CurrentMatch() && FrameworkManager::Instance()->CurrentMatch()->IsActive();
    }));
    // A successful start must also clear the error left by the failed one.
    EXPECT_TRUE(manager->LoadError().empty());
}

} // namespace
