#pragma once
// The map sequence and the loading of map scenes next to the main scene, behind the load screen.

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "kitbase/Events/Action.h"
#include "kitbase/Singletons/Singleton.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class AsyncOperation;
}

namespace Framework
{
namespace Maps
{
class LoadScreen;
class Map;
class MapData;
} // namespace Maps

class MapManager final : public Kitbase::Singleton<MapManager>
{
public:
    MapManager() = default;
    // With savedSequence the maps are the game's sequence, whose place the save keeps; without,
    // they are played in turn from the first and the save's place is left alone.
    explicit MapManager(std::vector<const Maps::MapData*> maps, bool savedSequence = true)
        : m_Maps(std::move(maps)), m_SavedSequence(savedSequence)
    {
    }

    const std::vector<const Maps::MapData*>& Maps() const { return m_Maps; }
    const Maps::MapData* CurrentMapData() const { return m_CurrentMapData; }
    Maps::Map* CurrentMap() const { return m_CurrentMap.Get(); }
    // True while a map scene is loaded (or loading has finished and not been unloaded).
    bool HasLoadedMap() const { return !m_LastLoadedSceneName.empty(); }
    // True from StartMap until the map's load has ended, well or badly.
    bool IsLoading() const { return m_IsLoading; }
    // Why the last start loaded no map (naming the map and its scene); empty after a good load.
    const std::string& LoadError() const { return m_LoadError; }

    void SetLoadScreen(Maps::LoadScreen* screen);
    // Loads the current map's scene, then calls onLoaded.
    void StartMap(Kitbase::Action<> onLoaded);
    void UnloadCurrentMap();
    // Advances the map sequence after a won game.
    void OnMapCompleted();
    bool FollowsSavedSequence() const { return m_SavedSequence; }
    void SetMap(const Maps::MapData* map) { m_CurrentMapData = map; }
    const Maps::MapData* GetMapDataByIndex(int index) const;

protected:
    void OnCreate() override;

private:
    Engine::Routine LoadMap(const Maps::MapData* map, Kitbase::Action<> onLoaded);
    Engine::Routine LoadSceneAsync(std::string sceneName);
    void FailLoad(const std::string& problem);
    Engine::Routine UnloadSceneAsync(std::string sceneName);
    // The running scene operation's progress on the bar's scale: 1 once a held-back load is ready.
    float OperationProgress() const;
    void ShowProgress();
    Maps::LoadScreen* Screen() const;
    // The saved place in the sequence; one outside the list reads as the first map.
    int SavedIndex() const;

    std::vector<const Maps::MapData*> m_Maps;
    bool m_SavedSequence = true;
    // The place in the list when it is not the saved sequence.
    int m_PlayedIndex = 0;
    const Maps::MapData* m_CurrentMapData = nullptr;
    Engine::Ref<Maps::Map> m_CurrentMap;
    Engine::Ref<Maps::LoadScreen> m_LoadScreen;
    std::shared_ptr<Engine::AsyncOperation> m_SceneOperation;
    std::string m_LastLoadedSceneName;
    bool m_IsLoading = false;
    std::string m_LoadError;
};

} // namespace Framework
