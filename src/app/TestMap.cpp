/*
 * Builds a small lava map from code and registers it under a scene name and a data path. Register
 * only stores the builder and the map data; Build makes the objects when it is called. The scene
 * name in the data must match the registered one, since it ties the two together.
 */
#include "app/TestMap.h"

#include "engine/physics/BoxCollider.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Runtime.h"
#include "framework/Objects/PlayerSpawnPoint.h"
#include "game/Maps/LavaMap.h"
#include "game/Maps/LavaMapData.h"

#include <memory>

namespace App
{
namespace
{

// The lava rises from well below the floor to just under it: on this map nobody burns.
constexpr glm::vec3 LavaStart{0.0f, -10.0f, 0.0f};
// From -10 to -2 the lava climbs 8 units.
constexpr glm::vec3 LavaEnd{0.0f, -2.0f, 0.0f};

// Neither parameter is used: objects are made through SceneObject::Create, and no step reports a
// failure, so the result is always true.
bool Build(Engine::Scene&, std::string&)
{
    Engine::SceneObject& floor = Engine::SceneObject::Create("Floor");
    floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<Engine::BoxCollider>(glm::vec3(40.0f, 1.0f, 40.0f));

    Engine::SceneObject& map = Engine::SceneObject::Create("Map");
    Engine::SceneObject& spawns = Engine::SceneObject::Create("SpawnPoints", map.GetTransform());
    // Positions are local to SpawnPoints, with heights from 0 to 3 so that spawns at different
    // levels occur.
    const glm::vec3 points[] = {{0, 1, -6}, {-4, 2, -2}, {4, 0.5f, -2}, {-4, 0, 2}, {4, 3, 2}};
    for (size_t i = 0; i < std::size(points); ++i)
    {
        Engine::SceneObject& point = Engine::SceneObject::Create("Spawn" + std::to_string(i), spawns.GetTransform());
        point.GetTransform().SetLocalPosition(points[i]);
        // Index 0, at (0, 1, -6), is the player's; the other four are plain spawn points.
        if (i == 0)
        {
            point.AddComponent<Framework::PlayerSpawnPoint>();
        }
        else
        {
            point.AddComponent<SpawnPoint>();
        }
    }
    Engine::SceneObject& lavaStart = Engine::SceneObject::Create("LavaSpawnPoint", map.GetTransform());
    lavaStart.GetTransform().SetLocalPosition(LavaStart);
    SpawnPoint& lavaSpawnPoint = lavaStart.AddComponent<SpawnPoint>();
    Engine::SceneObject& lavaEnd = Engine::SceneObject::Create("LavaEndPoint", map.GetTransform());
    lavaEnd.GetTransform().SetLocalPosition(LavaEnd);
    // Left without children: this map has no finish points, but LavaMap is still given the parent
    // object.
    Engine::SceneObject& finishes = Engine::SceneObject::Create("FinishPoints", map.GetTransform());
    // The map gathers its points when it is created, so it is added after them.
    map.AddComponent<LavaMap>(&spawns, &finishes, &lavaSpawnPoint, &lavaEnd);
    return true;
}

} // namespace

void TestMap::Register(Engine::Runtime& runtime)
{
    runtime.Scenes().RegisterScene(SceneName, &Build);
    auto data = std::make_unique<LavaMapData>();
    data->SetSceneName(SceneName);
    data->SetTitle("Test map");
    runtime.GetResources().Register(DataPath, std::move(data));
}

} // namespace App
