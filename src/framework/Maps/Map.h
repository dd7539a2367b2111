#pragma once
// The one component of a map scene that the framework looks for: where the map's spawn points lie.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <vector>

class SpawnPoint;

namespace Framework::Maps
{

class Map : public Engine::Component
{
public:
    explicit Map(Engine::SceneObject* spawnPointParent = nullptr) : m_SpawnPointParent(spawnPointParent) {}

    void SetSpawnPointParent(Engine::SceneObject* parent) { m_SpawnPointParent = parent; }
    // Every active spawn point under the spawn-point parent (the parent included), in hierarchy
    // order, as found when the map was created.
    const std::vector<Engine::Ref<SpawnPoint>>& SpawnPoints() const { return m_SpawnPoints; }

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::SceneObject> m_SpawnPointParent;
    std::vector<Engine::Ref<SpawnPoint>> m_SpawnPoints;
};

} // namespace Framework::Maps
