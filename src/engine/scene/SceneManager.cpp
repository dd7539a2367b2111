/*
 * Owns the scenes and steps queued loads and unloads forward once per Advance call. A load request
 * adds an empty scene at once, and its builder runs in a later Advance; an unload request only
 * marks the scene, and a later Advance destroys its roots through the runtime. LoadMainScene skips
 * the queue and builds directly. Changes are announced to copies of the listener lists, so a
 * callback may add or remove listeners while a round is running.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Engine
{

SceneManager::SceneManager()
{
    // The main scene takes handle 1 and the persistent one handle 2. Both count as loaded without
    // a builder having run.
    m_Main = &AddScene("Main");
    m_Main->m_Loaded = true;
    m_Persistent = &AddScene("DontDestroyOnLoad");
    m_Persistent->m_Loaded = true;
    m_Active = m_Main;
}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(std::string name, Builder builder)
{
    // Registering a name again replaces its earlier builder.
    m_Builders[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) const
{
    return m_Builders.contains(std::string(name));
}

bool SceneManager::SetActiveScene(Scene& scene)
{
    if (!scene.m_Loaded || &scene == m_Persistent)
    {
        return false;
    }
    // The active scene is switched before the notice goes out, so listeners already see the new
    // one. Choosing the scene that is already active succeeds without a notice.
    Scene* previous = m_Active;
    m_Active = &scene;
    if (previous != &scene)
    {
        NotifyActiveChanged(previous, &scene);
    }
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const
{
    for (const auto& scene : m_Scenes)
    {
        // Scenes on their way out are skipped, so a name that is being reloaded finds the new
        // copy. A scene that is still loading is found too, and with duplicate names the earliest
        // one wins.
        if (scene->Name() == name && !scene->m_Unloading)
        {
            return scene.get();
        }
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::Scenes() const
{
    std::vector<Scene*> result;
    result.reserve(m_Scenes.size());
    for (const auto& scene : m_Scenes)
    {
        if (scene.get() != m_Persistent)
        {
            result.push_back(scene.get());
        }
    }
    result.push_back(m_Persistent);
    return result;
}

bool SceneManager::LoadMainScene(std::string_view name)
{
    auto builder = m_Builders.find(std::string(name));
    if (builder == m_Builders.end())
    {
        Log::Error("Scene '" + std::string(name) + "' is not known");
        return false;
    }
    // Build looks the builder up by the scene's name, so the rename has to come first.
    m_Main->m_Name = std::string(name);
    return Build(*m_Main);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name)
{
    if (!HasScene(name))
    {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not known");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    Scene& scene = AddScene(std::string(name));
    // The raw pointer stays valid while m_Scenes grows, because each scene is a separate heap
    // allocation.
    m_Pending.push_back({operation, &scene, false, 0});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene)
{
    if (&scene == m_Main || &scene == m_Persistent || scene.m_Unloading)
    {
        Log::Error("Scene '" + scene.Name() + "' can't be unloaded");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    // Marked at request time, so a second unload is refused even though the objects live on until
    // the second Advance.
    scene.m_Unloading = true;
    m_Pending.push_back({operation, &scene, true, 0});
    return operation;
}

void SceneManager::Advance()
{
    // Operations started while advancing wait for the next frame.
    size_t count = m_Pending.size();
    for (size_t i = 0; i < count; ++i)
    {
        // Builders and destroy hooks may start new operations, so nothing here holds a reference
        // into m_Pending across them.
        std::shared_ptr<AsyncOperation> operation = m_Pending[i].Operation;
        Scene* target = m_Pending[i].Target;
        int framesDone = ++m_Pending[i].FramesDone;
        if (m_Pending[i].Unload)
        {
            // Unloading takes two frames: one reports half, the next destroys the objects.
            if (framesDone < 2)
            {
                operation->m_Progress = 0.5f;
                continue;
            }
            // Set before the objects go, so destroy hooks and listeners that look at the operation
            // see it finished.
            operation->m_Progress = 1.0f;
            operation->m_Done = true;
            FinishUnload(*target);
            continue;
        }
        // With LoadFrames at 3, the first three calls report 0.3, 0.6 and 0.9, and the fourth may
        // build.
        if (framesDone <= LoadFrames)
        {
            // The fraction first, so it is exactly 0.9 once ready: callers divide by 0.9 for a full bar.
            operation->m_Progress = 0.9f * (static_cast<float>(framesDone) / static_cast<float>(LoadFrames));
            continue;
        }
        // A held operation stays queued and is checked again on each Advance.
        if (!operation->m_AllowActivation)
        {
            continue;
        }
        operation->m_Done = true;
        operation->m_Progress = 1.0f;
        // A failed load still ends as done with progress 1, so callers have to check Failed as
        // well.
        if (!Build(*target))
        {
            operation->m_Failed = true;
        }
    }
    // Finished entries are removed only after the loop, which keeps the indexes used above steady.
    std::erase_if(m_Pending, [](const Pending& pending) { return pending.Operation->m_Done; });
}

bool SceneManager::Build(Scene& scene)
{
    auto builder = m_Builders.find(scene.Name());
    std::string error;
    // A builder may itself start a nested build through LoadMainScene, so the outer scene is put
    // back afterwards.
    Scene* outer = m_Building;
    m_Building = &scene;
    bool built = builder != m_Builders.end() && builder->second(scene, error);
    m_Building = outer;
    if (!built)
    {
        Log::Error("Scene '" + scene.Name() + "' failed to load: " + (error.empty() ? "no builder" : error));
        // The main scene outlives a failed build; other scenes are freed here, which is why the
        // error naming the scene is logged first.
        if (&scene != m_Main)
        {
            FinishUnload(scene);
        }
        return false;
    }
    scene.m_Loaded = true;
    for (const auto& listener : std::vector(m_Loaded))
    {
        listener.Call(scene);
    }
    return true;
}

void SceneManager::FinishUnload(Scene& scene)
{
    scene.m_Unloading = true;
    Runtime& runtime = Runtime::Current();
    // The loop ends only because destroying a root also takes it out of m_Roots.
    while (!scene.m_Roots.empty())
    {
        runtime.DestroyImmediate(*scene.m_Roots.back());
    }
    // A scene whose build failed was never announced as loaded, so it gets no unload notice
    // either.
    bool wasLoaded = scene.m_Loaded;
    scene.m_Loaded = false;
    // The active pointer must move off this scene before RemoveScene frees it.
    if (m_Active == &scene)
    {
        m_Active = m_Main;
        NotifyActiveChanged(&scene, m_Main);
    }
    if (wasLoaded)
    {
        for (const auto& listener : std::vector(m_Unloaded))
        {
            listener.Call(scene);
        }
    }
    // This has to come last: the scene reference is dangling from here on.
    RemoveScene(scene);
}

void SceneManager::RemoveScene(Scene& scene)
{
    std::erase_if(m_Scenes, [&scene](const std::unique_ptr<Scene>& entry) { return entry.get() == &scene; });
}

void SceneManager::NotifyActiveChanged(Scene* previous, Scene* next)
{
    for (const auto& listener : std::vector(m_ActiveChanged))
    {
        listener.Call(previous, next);
    }
}

Scene& SceneManager::AddScene(std::string name)
{
    m_Scenes.push_back(std::make_unique<Scene>(std::move(name), m_NextHandle++));
    return *m_Scenes.back();
}

int SceneManager::AddActiveSceneChangedListener(ActiveSceneChanged listener)
{
    // The three listener lists share one id counter, so RemoveListener needs no hint about which
    // list an id belongs to.
    m_ActiveChanged.push_back({m_NextListenerId, std::move(listener)});
    return m_NextListenerId++;
}

int SceneManager::AddSceneUnloadedListener(SceneNotice listener)
{
    m_Unloaded.push_back({m_NextListenerId, std::move(listener)});
    return m_NextListenerId++;
}

int SceneManager::AddSceneLoadedListener(SceneNotice listener)
{
    m_Loaded.push_back({m_NextListenerId, std::move(listener)});
    return m_NextListenerId++;
}

void SceneManager::RemoveListener(int id)
{
    std::erase_if(m_ActiveChanged, [id](const auto& l) { return l.Id == id; });
    std::erase_if(m_Unloaded, [id](const auto& l) { return l.Id == id; });
    std::erase_if(m_Loaded, [id](const auto& l) { return l.Id == id; });
}

// Empties the scenes but keeps the Scene entries, and sends no unload or active-scene notices.
void SceneManager::DestroyAll()
{
    Runtime& runtime = Runtime::Current();
    for (const auto& scene : m_Scenes)
    {
        while (!scene->m_Roots.empty())
        {
            runtime.DestroyImmediate(*scene->m_Roots.back());
        }
    }
}

} // namespace Engine
