#include "app/TestMap.h"

#include "engine/physics/BoxCollider.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "framework/Maps/Map.h"
#include "framework/Maps/MapData.h"
#include "framework/Objects/PlayerSpawnPoint.h"

#include <memory>

namespace App
{
namespace
{

class TestMapData : public Framework::Maps::MapData
{
};

bool Build(Engine::Scene&, std::string&)
{
    Engine::SceneObject& floor = Engine::SceneObject::Create("Floor");
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<Engine::BoxCollider>(glm::vec3(40.0f, 1.0f, 40.0f));

    Engine::SceneObject& map = Engine::SceneObject::Create("Map");
    Engine::SceneObject& spawns = Engine::SceneObject::Create("SpawnPoints", map.GetTransform());
    const glm::vec3 points[] = {{0, 1, -6}, {-4, 2, -2}, {4, 0.5f, -2}, {-4, 0, 2}, {4, 3, 2}};
    for (size_t i = 0; i < std::size(points); ++i)
    {
        Engine::SceneObject& point = Engine::SceneObject::Create("Spawn" + std::to_string(i), spawns.GetTransform());
        point.GetTransform().SetLocalPosition(points[i]);
        if (i == 0)
        {
            point.AddComponent<Framework::PlayerSpawnPoint>();
        }
        else
        {
            point.AddComponent<SpawnPoint>();
        }
    }
    // The map gathers its spawn points when it is created, so it is added after them.
    map.AddComponent<Framework::Maps::Map>(&spawns);
    return true;
}

} // namespace

void TestMap::Register(Engine::Runtime& runtime)
{
    runtime.Scenes().RegisterScene(SceneName, &Build);
    auto data = std::make_unique<TestMapData>();
    data->SetSceneName(SceneName);
    data->SetTitle("Test map");
    runtime.GetResources().Register(DataPath, std::move(data));
}

} // namespace App
