/*
 * Keeps the current place in the map sequence and runs map loads as routines spread over frames.
 * StartMap begins LoadMap, which unloads the previous scene if it differs, loads the new one, and
 * calls back only if m_LoadError is still empty. Both scene routines share m_SceneOperation, from
 * which the load screen's bar is fed. OnMapCompleted only picks the next map; a later StartMap
 * loads it.
 */
#include "framework/Maps/MapManager.h"

#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/runtime/Runtime.h"
#include "framework/Core/SaveManager.h"
#include "framework/Maps/LoadScreen.h"
#include "framework/Maps/Map.h"
#include "framework/Maps/MapData.h"

namespace Framework
{
namespace
{
// A load held back before activation stops at this progress.
constexpr float ReadyProgress = 0.9f;
// Seconds between a load being ready and its scene being activated.
constexpr float ActivationPause = 0.25f;
} // namespace

void MapManager::OnCreate()
{
    Singleton::OnCreate();
    if (!m_SavedSequence)
    {
        m_CurrentMapData = GetMapDataByIndex(m_PlayedIndex);
        return;
    }
    // A place below zero or past the end (an older or edited save) reads as the first map and
    // is stored back.
    if (SaveManager::SavedMap() != SavedIndex())
    {
        SaveManager::SetSavedMap(SavedIndex());
    }
    m_CurrentMapData = GetMapDataByIndex(SavedIndex());
}

int MapManager::SavedIndex() const
{
    const int saved = SaveManager::SavedMap();
    // With three maps a saved 5 or -1 gives 0. An empty list gives 0 too, for which
    // GetMapDataByIndex then returns null.
    return saved >= 0 && saved < static_cast<int>(m_Maps.size()) ? saved : 0;
}

void MapManager::SetLoadScreen(Maps::LoadScreen* screen)
{
    m_LoadScreen = screen;
}

Maps::LoadScreen* MapManager::Screen() const
{
    return m_LoadScreen.Get();
}

const Maps::MapData* MapManager::GetMapDataByIndex(int index) const
{
    return index >= 0 && index < static_cast<int>(m_Maps.size()) ? m_Maps[static_cast<size_t>(index)] : nullptr;
}

void MapManager::StartMap(Kitbase::Action<> onLoaded)
{
    if (!m_CurrentMapData && !m_Maps.empty())
    {
        m_CurrentMapData = m_Maps.front();
    }
    if (!m_CurrentMapData)
    {
        Engine::Log::Error("There is no map to play");
        return;
    }
    // One load at a time: a second start is ignored, and its onLoaded is never called.
    if (m_IsLoading)
    {
        return;
    }
    StartRoutine(LoadMap(m_CurrentMapData, onLoaded));
}

// Besides logging, this sets m_LoadError, the only sign by which LoadMap learns that a load went
// wrong. Each failing exit of LoadSceneAsync therefore has to come through here.
void MapManager::FailLoad(const std::string& problem)
{
    const Maps::MapData* map = m_CurrentMapData;
    m_LoadError = "Map " + (map ? map->Path() : std::string("?")) + ": scene: " + problem;
    Engine::Log::Error(m_LoadError);
}

// Handles three cases: no scene loaded yet, another map's scene loaded, or the wanted scene
// already there. In the last case no scene work is done and onLoaded runs straight away.
Engine::Routine MapManager::LoadMap(const Maps::MapData* map, Kitbase::Action<> onLoaded)
{
    if (Maps::LoadScreen* screen = Screen())
    {
        screen->ShowOrHide(true);
    }
    m_IsLoading = true;
    m_LoadError.clear();
    if (m_LastLoadedSceneName.empty())
    {
        co_await LoadSceneAsync(map->SceneName());
    }
    else if (m_LastLoadedSceneName != map->SceneName())
    {
        co_await UnloadSceneAsync(m_LastLoadedSceneName);
        co_await LoadSceneAsync(map->SceneName());
    }
    // A map that failed to load starts nothing: the game stays in the menu, with the error kept.
    if (m_LoadError.empty())
    {
        onLoaded();
    }
    if (Maps::LoadScreen* screen = Screen())
    {
        screen->ShowOrHide(false);
    }
    m_IsLoading = false;
}

float MapManager::OperationProgress() const
{
    // Rescales the held-back range to the full bar: 0.45 / 0.9 shows as 0.5, and 0.9 as 1. Callers
    // must make sure that m_SceneOperation is set.
    return Engine::Math::Clamp01(m_SceneOperation->Progress() / ReadyProgress);
}

void MapManager::ShowProgress()
{
    if (Maps::LoadScreen* screen = Screen(); screen && m_SceneOperation)
    {
        screen->SetProgress(OperationProgress());
    }
}

Engine::Routine MapManager::LoadSceneAsync(std::string sceneName)
{
    Engine::SceneManager& scenes = Engine::Runtime::Current().Scenes();
    m_SceneOperation = scenes.LoadSceneAsync(sceneName);
    if (!m_SceneOperation)
    {
        FailLoad("'" + sceneName + "' does not exist");
        co_return;
    }
    // Holding the scene back lets the bar fill up and the pause pass before the map appears. A
    // load held back stops short of done, so the loop below leaves through its progress check.
    m_SceneOperation->SetAllowSceneActivation(false);
    while (m_SceneOperation && !m_SceneOperation->IsDone())
    {
        ShowProgress();
        if (OperationProgress() >= 1.0f)
        {
            break;
        }
        co_await Engine::NextFrame{};
    }
    co_await Engine::WaitSeconds{ActivationPause};
    // The local copy keeps this operation alive and its Failed() readable during the waits below,
    // whatever happens to the member.
    std::shared_ptr<Engine::AsyncOperation> operation = m_SceneOperation;
    if (operation)
    {
        operation->SetAllowSceneActivation(true);
    }
    // Looked up by name again after every frame rather than keeping a pointer across the wait. A
    // scene that disappears meanwhile ends the loop and counts as a failed load.
    Engine::Scene* scene = scenes.GetSceneByName(sceneName);
    while (scene && !scene->IsLoaded() && !(operation && operation->Failed()))
    {
        co_await Engine::NextFrame{};
        scene = scenes.GetSceneByName(sceneName);
    }
    if (!scene || !scene->IsLoaded())
    {
        FailLoad("'" + sceneName + "' failed to load");
        co_return;
    }
    m_CurrentMap = Engine::Runtime::Current().FindObjectOfType<Maps::Map>();
    if (!m_CurrentMap)
    {
        FailLoad("'" + sceneName + "' holds no Map component");
        // Removed again, since its name is not recorded below and no later start would unload it.
        co_await UnloadSceneAsync(sceneName);
        co_return;
    }
    // MapMusicPlayer listens for this change and reads the music from the current map data.
    scenes.SetActiveScene(*scene);
    // Recorded only after success, as HasLoadedMap and the next LoadMap take this name for a
    // loaded scene.
    m_LastLoadedSceneName = sceneName;
}

Engine::Routine MapManager::UnloadSceneAsync(std::string sceneName)
{
    Engine::SceneManager& scenes = Engine::Runtime::Current().Scenes();
    Engine::Scene* scene = scenes.GetSceneByName(sceneName);
    if (!scene)
    {
        co_return;
    }
    m_SceneOperation = scenes.UnloadSceneAsync(*scene);
    while (m_SceneOperation && !m_SceneOperation->IsDone())
    {
        ShowProgress();
        if (OperationProgress() >= 1.0f)
        {
            break;
        }
        co_await Engine::NextFrame{};
    }
}

void MapManager::UnloadCurrentMap()
{
    if (m_LastLoadedSceneName.empty())
    {
        return;
    }
    // The routine takes the name by value, so clearing the member next doesn't affect an unload
    // still running.
    StartRoutine(UnloadSceneAsync(m_LastLoadedSceneName));
    m_LastLoadedSceneName.clear();
}

void MapManager::OnMapCompleted()
{
    const int count = static_cast<int>(m_Maps.size());
    // Also keeps the remainders below from dividing by zero.
    if (count == 0)
    {
        return;
    }
    if (!m_SavedSequence)
    {
        m_PlayedIndex = (m_PlayedIndex + 1) % count;
        m_CurrentMapData = GetMapDataByIndex(m_PlayedIndex);
        return;
    }
    // Wraps round: with three maps, index 2 leads to (2 + 1) % 3 = 0. The step counts from the
    // saved place, so a map chosen through SetMap doesn't shift the sequence.
    const int next = (SavedIndex() + 1) % count;
    SaveManager::SetSavedMap(next);
    m_CurrentMapData = GetMapDataByIndex(next);
}

} // namespace Framework
