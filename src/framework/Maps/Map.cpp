/*
 * Collects the enabled spawn points below the parent once, when the map is created.
 */
#include "framework/Maps/Map.h"

#include "controller/Objects/SpawnPoint.h"
#include "engine/scene/SceneObject.h"

namespace Framework::Maps
{

void Map::OnCreate()
{
    // Starting from an empty list keeps a repeated call from adding points twice; without a parent
    // it stays empty.
    m_SpawnPoints.clear();
    if (!m_SpawnPointParent)
    {
        return;
    }
    std::vector<SpawnPoint*> found;
    m_SpawnPointParent->GetComponentsInChildren(found);
    for (SpawnPoint* point : found)
    {
        if (point->Enabled())
        {
            m_SpawnPoints.emplace_back(point);
        }
    }
}

} // namespace Framework::Maps
