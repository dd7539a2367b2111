/*
 * Collects a lava map's finish points once at creation and hands out the lava's end as a
 * transform.
 */
#include "game/Maps/LavaMap.h"

#include "engine/scene/SceneObject.h"
#include "game/Game/FinishPoint.h"

LavaMap::LavaMap(Engine::SceneObject* spawnPointParent, Engine::SceneObject* finishPointParent,
                 SpawnPoint* lavaSpawnPoint, Engine::SceneObject* lavaEndPoint)
    : Map(spawnPointParent), m_FinishPointParent(finishPointParent), m_LavaSpawnPoint(lavaSpawnPoint),
      m_LavaEndPoint(lavaEndPoint)
{
}

Engine::Transform* LavaMap::LavaEndPoint() const
{
    return m_LavaEndPoint ? &m_LavaEndPoint->GetTransform() : nullptr;
}

void LavaMap::OnCreate()
{
    Map::OnCreate();
    // Emptied first so that a repeated OnCreate lists no point twice.
    m_FinishPoints.clear();
    if (!m_FinishPointParent)
    {
        return;
    }
    std::vector<FinishPoint*> found;
    m_FinishPointParent->GetComponentsInChildren(found);
    for (FinishPoint* point : found)
    {
        // A point disabled now stays out even if enabled later, as nothing else fills the list.
        if (point->Enabled())
        {
            m_FinishPoints.emplace_back(point);
        }
    }
}
