#pragma once
// The map component of every lava map scene: besides the spawn points, the finish points at the
// top, where the lava starts and where it ends.

#include "engine/core/Ref.h"
#include "framework/Maps/Map.h"

#include <vector>

class FinishPoint;
class SpawnPoint;

namespace Engine
{
class Transform;
}

class LavaMap : public Framework::Maps::Map
{
public:
    LavaMap() = default;
    LavaMap(Engine::SceneObject* spawnPointParent, Engine::SceneObject* finishPointParent, SpawnPoint* lavaSpawnPoint,
            Engine::SceneObject* lavaEndPoint);

    // Every active finish point under the finish-point parent, in hierarchy order, as found when
    // the map was created.
    const std::vector<Engine::Ref<FinishPoint>>& FinishPoints() const { return m_FinishPoints; }
    SpawnPoint* LavaSpawnPoint() const { return m_LavaSpawnPoint.Get(); }
    Engine::Transform* LavaEndPoint() const;

protected:
    void OnCreate() override;

private:
    Engine::Ref<Engine::SceneObject> m_FinishPointParent;
    Engine::Ref<SpawnPoint> m_LavaSpawnPoint;
    Engine::Ref<Engine::SceneObject> m_LavaEndPoint;
    std::vector<Engine::Ref<FinishPoint>> m_FinishPoints;
};
