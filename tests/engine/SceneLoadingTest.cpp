// Scenes loaded next to the main scene: held activation, progress, the active scene and unloading.

#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace
{

// Registers one scene that builds and one that fails, then steps frames and follows the load and
// unload operations until they are done. A Marker placed in the good scene shows whether its
// content can be found and, through a flag owned by the test, whether unloading really destroyed
// it. Loading only makes progress while frames run, so the tests poll the operation after each
// frame.
class Marker : public Component
{
public:
    bool* DestroyedFlag = nullptr;

protected:
    void OnDestroy() override
    {
        if (DestroyedFlag)
        {
            *DestroyedFlag = true;
        }
    }
};

class SceneLoadingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Runtime.Scenes().RegisterScene("Map", [](Scene&, std::string&) {
            SceneObject::Create("map root").AddComponent<Marker>();
            return true;
        });
        // A builder reports failure by returning false, with the reason in the error string.
        m_Runtime.Scenes().RegisterScene("Broken", [](Scene&, std::string& error) {
            error = "no ground";
            return false;
        });
    }

    void Frame() { m_Runtime.RunFrame(1.0 / 60.0); }

    Runtime m_Runtime;
};

TEST_F(SceneLoadingTest, AHeldLoadStopsAtNinetyPercentAndActivatesAfterRelease)
{
    SceneManager& scenes = m_Runtime.Scenes();
    auto operation = scenes.LoadSceneAsync("Map");
    ASSERT_TRUE(operation);
    // Set before the first frame, so the load cannot activate before the hold is in place.
    operation->SetAllowSceneActivation(false);

    std::vector<float> progress;
    for (int i = 0; i < 6; ++i)
    {
        Frame();
        progress.push_back(operation->Progress());
    }
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    for (size_t i = 1; i < progress.size(); ++i)
    {
        EXPECT_GE(progress[i], progress[i - 1]);
    }
    EXPECT_FALSE(operation->IsDone());
    // A held scene can already be found by name, but it does not count as loaded and lookups do
    // not reach its objects.
    Scene* map = scenes.GetSceneByName("Map");
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->IsLoaded());
    EXPECT_EQ(m_Runtime.FindObjectOfType<Marker>(), nullptr);

    operation->SetAllowSceneActivation(true);
    EXPECT_FALSE(map->IsLoaded()) << "activation happens in a later frame";
    Frame();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(map->IsLoaded());
    ASSERT_NE(m_Runtime.FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(m_Runtime.FindObjectOfType<Marker>()->Owner().GetScene(), map);
    EXPECT_EQ(scenes.ActiveScene(), &scenes.MainScene()) << "a loaded scene becomes active only when asked";
}

TEST_F(SceneLoadingTest, UnloadingTheActiveSceneFallsBackToTheMainSceneWithANotice)
{
    SceneManager& scenes = m_Runtime.Scenes();
    std::vector<std::string> notices;
    // The listener reads the names of both scenes, so the old scene must still exist when the
    // notice about its unloading is sent.
    scenes.AddActiveSceneChangedListener(
        [&notices](Scene* previous, Scene* next) { notices.push_back(previous->Name() + ">" + next->Name()); });
    auto load = scenes.LoadSceneAsync("Map");
    while (!load->IsDone())
    {
        Frame();
    }
    Scene& map = *scenes.GetSceneByName("Map");
    scenes.SetActiveScene(map);
    SceneObject& joined = SceneObject::Create("spawned");
    EXPECT_EQ(joined.GetScene(), &map) << "new objects join the active scene";
    bool destroyed = false;
    m_Runtime.FindObjectOfType<Marker>()->DestroyedFlag = &destroyed;
    // The plain reference to the object is no longer valid after unloading; the handle can still
    // be asked.
    Ref<SceneObject> spawned(&joined);

    auto unload = scenes.UnloadSceneAsync(map);
    ASSERT_TRUE(unload);
    while (!unload->IsDone())
    {
        Frame();
    }
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(spawned);
    EXPECT_EQ(scenes.GetSceneByName("Map"), nullptr);
    EXPECT_EQ(scenes.ActiveScene(), &scenes.MainScene());
    EXPECT_EQ(notices, (std::vector<std::string>{"Main>Map", "Map>Main"}));
}

TEST_F(SceneLoadingTest, UnknownAndFailingScenesReportInsteadOfHanging)
{
    SceneManager& scenes = m_Runtime.Scenes();
    // An unregistered name yields no operation at all, so callers must check for null before
    // polling.
    EXPECT_EQ(scenes.LoadSceneAsync("Nowhere"), nullptr);
    auto broken = scenes.LoadSceneAsync("Broken");
    ASSERT_TRUE(broken);
    // The limit of 10 frames turns a load that never ends into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 10 && !broken->IsDone(); ++i)
    {
        Frame();
    }
    EXPECT_TRUE(broken->IsDone());
    // Done alone does not mean success: a failed load is done as well, and its scene is no longer
    // listed.
    EXPECT_TRUE(broken->Failed());
    EXPECT_EQ(scenes.GetSceneByName("Broken"), nullptr);
}

} // namespace
