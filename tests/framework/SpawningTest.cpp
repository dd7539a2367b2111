// Spawning on maps built for the case: ground snapping, a point over the void, maps without a
// player point, and maps whose spawn points can't host the bots.

#include "support/GameFixture.h"

#include "controller/Character/BaseCharacter.h"
#include "engine/core/Log.h"
#include "controller/Objects/SpawnPoint.h"
#include "engine/physics/BoxCollider.h"
#include "framework/Core/FrameworkManager.h"
#include "framework/Maps/Map.h"
#include "framework/Maps/MapData.h"

namespace
{

using Framework::FrameworkManager;

class SpawningTest : public Tests::GameFixture
{
protected:
    // A map named name: a 10 m floor around the origin and spawn points at the given places.
    void AddMap(const std::string& name, std::vector<glm::vec3> points)
    {
        Runtime().Scenes().RegisterScene(name, [points](Engine::Scene&, std::string&) {
            Engine::SceneObject& floor = Engine::SceneObject::Create("Floor");
            floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
            floor.AddComponent<Engine::BoxCollider>(glm::vec3(10.0f, 1.0f, 10.0f));
            Engine::SceneObject& map = Engine::SceneObject::Create("Map");
            for (size_t i = 0; i < points.size(); ++i)
            {
                Engine::SceneObject& point = Engine::SceneObject::Create("Point", map.GetTransform());
                point.GetTransform().SetPosition(points[i]);
                point.AddComponent<SpawnPoint>();
            }
            map.AddComponent<Framework::Maps::Map>(&map);
            return true;
        });
        auto data = std::make_unique<Framework::Maps::MapData>();
        data->SetSceneName(name);
        Runtime().GetResources().Register("Maps/" + name, std::move(data));
    }

    std::vector<Engine::Ref<BaseCharacter>> Play(const std::string& map)
    {
        StartMainScene({"Maps/" + map});
        FrameworkManager* framework = FrameworkManager::Instance();
        StartGameAndWait();
        return framework->CurrentMatch() ? framework->CurrentMatch()->Characters()
                                         : std::vector<Engine::Ref<BaseCharacter>>{};
    }
};

TEST_F(SpawningTest, CharactersLandOnTheGroundBelowTheirPointOrStayAtAPointOverTheVoid)
{
    AddMap("Ledge", {{0.0f, 3.0f, 0.0f}, {30.0f, 2.0f, 0.0f}});
    auto characters = Play("Ledge");
    ASSERT_EQ(characters.size(), 6u);
    int onFloor = 0;
    int overVoid = 0;
    for (const auto& character : characters)
    {
        ASSERT_TRUE(character);
        glm::vec3 position = character->GetTransform().Position();
        if (std::abs(position.x) < 2.0f)
        {
            // On the floor, or on the head of a bot that shared the point.
            EXPECT_GT(position.y, -0.05f);
            EXPECT_LT(position.y, 2.0f);
            ++onFloor;
        }
        else
        {
            // Placed at the point itself; the bots sharing it have pushed apart and begun to fall.
            EXPECT_NEAR(position.x, 30.0f, 2.0f);
            EXPECT_GT(position.y, 1.0f);
            EXPECT_LT(position.y, 3.0f);
            ++overVoid;
        }
    }
    // No player point: the player takes any point, and the bots all share the other one.
    EXPECT_TRUE((onFloor == 1 && overVoid == 5) || (onFloor == 5 && overVoid == 1)) << onFloor << "/" << overVoid;
}

TEST_F(SpawningTest, AMapWhoseOnlyPointIsThePlayersLogsAnErrorInsteadOfSpawningBots)
{
    AddMap("Single", {{0.0f, 0.0f, 0.0f}});
    Engine::LogCapture log;
    auto characters = Play("Single");
    EXPECT_TRUE(log.Contains("no spawn point for bots"));
    ASSERT_FALSE(characters.empty());
    EXPECT_TRUE(characters[0]) << "the player still spawns";
}

} // namespace
