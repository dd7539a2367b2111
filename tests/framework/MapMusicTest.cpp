// The music follows the active scene: the menu's while the main scene is active, the map's once the
// map is, with the old music faded out over 0.75 s before the new one starts at the first volume.

#include "support/GameFixture.h"

#include "engine/audio/AudioSource.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/Core/GameMatch.h"
#include "framework/Maps/MapManager.h"
#include "framework/Maps/MapMusicPlayer.h"

#include <gtest/gtest.h>

namespace
{

class MapMusicTest : public Tests::GameFixture
{
protected:
    std::string Playing() const
    {
        const Engine::AudioSource* source = m_Source;
        return source && source->Clip() ? source->Clip()->Name() : "";
    }

    Engine::AudioSource* m_Source = nullptr;
};

TEST_F(MapMusicTest, TheMapsMusicFadesInWithTheMapAndTheMenusWithTheMainScene)
{
    StartMainScene({"maps/SpiralTower"});
    auto* player = Runtime().FindObjectOfType<Framework::Maps::MapMusicPlayer>(true);
    ASSERT_NE(player, nullptr);
    m_Source = player->GetComponent<Engine::AudioSource>();
    ASSERT_NE(m_Source, nullptr);
    Frame();
    EXPECT_EQ(Playing(), "MusicMenu");
    const float volume = player->InitialVolume();

    Framework::FrameworkManager* framework = Framework::FrameworkManager::Instance();
    ASSERT_TRUE(StartGameAndWait());
    // The map became active a few frames ago: the menu music is on its way out.
    EXPECT_EQ(Playing(), "MusicMenu");
    EXPECT_LT(m_Source->Volume(), volume);
    ASSERT_TRUE(RunUntil([&] { return Playing() == "MusicMap1"; }, 60));
    EXPECT_FLOAT_EQ(m_Source->Volume(), volume);

    framework->EndGame(false);
    ASSERT_TRUE(RunUntil([&] { return !Framework::MapManager::Instance()->HasLoadedMap(); }));
    ASSERT_TRUE(RunUntil([&] { return Playing() == "MusicMenu"; }, 60));
    EXPECT_FLOAT_EQ(m_Source->Volume(), volume);
}

} // namespace
