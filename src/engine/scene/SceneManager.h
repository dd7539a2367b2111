#pragma once
// The loaded scenes: the main scene, the scene of objects that survive scene changes, and the map
// scenes loaded next to them asynchronously. Scenes are built by named builders registered here.

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine
{

class SceneManager
{
public:
    // Creates the scene's root objects. Returning false (with a reason) fails the load.
    using Builder = std::function<bool(Scene& scene, std::string& error)>;
    using ActiveSceneChanged = std::function<void(Scene* previous, Scene* next)>;
    using SceneNotice = std::function<void(Scene& scene)>;

    // Frames a load spends before it reports ready, so loading is visible to a load screen.
    static constexpr int LoadFrames = 3;

    SceneManager();
    ~SceneManager();

    void RegisterScene(std::string name, Builder builder);
    bool HasScene(std::string_view name) const;

    Scene& MainScene() { return *m_Main; }
    // Roots marked to survive scene changes live here.
    Scene& PersistentScene() { return *m_Persistent; }
    Scene* ActiveScene() const { return m_Active; }
    // Makes a loaded scene the active one (new objects join it) and sends the change notice.
    bool SetActiveScene(Scene& scene);
    Scene* GetSceneByName(std::string_view name) const;
    // Loaded or loading scenes in load order: the main scene first, the persistent scene last.
    std::vector<Scene*> Scenes() const;
    // Calls visit on each scene in the order of Scenes() until it returns true (whether one did),
    // without building the list: for searches made during frames.
    template <class Visit> bool AnyScene(Visit&& visit) const
    {
        for (const auto& scene : m_Scenes)
        {
            if (scene.get() != m_Persistent && visit(*scene))
            {
                return true;
            }
        }
        return m_Persistent && visit(*m_Persistent);
    }
    const std::vector<std::unique_ptr<Scene>>& AllScenes() const { return m_Scenes; }

    // Builds the main scene at once from the named builder; false with the reason in the log.
    bool LoadMainScene(std::string_view name);
    // Starts loading a scene next to the loaded ones; nullptr (and an error) for an unknown name.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);

    int AddActiveSceneChangedListener(ActiveSceneChanged listener);
    int AddSceneUnloadedListener(SceneNotice listener);
    int AddSceneLoadedListener(SceneNotice listener);
    void RemoveListener(int id);

    // Advances the pending operations by one frame; called by the runtime.
    void Advance();
    // Destroys every scene's objects; called when the runtime shuts down.
    void DestroyAll();

private:
    struct Pending
    {
        std::shared_ptr<AsyncOperation> Operation;
        Scene* Target = nullptr;
        bool Unload = false;
        int FramesDone = 0;
    };

    template <class L> struct Listener
    {
        int Id;
        L Call;
    };

    Scene& AddScene(std::string name);
    bool Build(Scene& scene);
    void FinishUnload(Scene& scene);
    void RemoveScene(Scene& scene);
    void NotifyActiveChanged(Scene* previous, Scene* next);

    std::unordered_map<std::string, Builder> m_Builders;
    std::vector<std::unique_ptr<Scene>> m_Scenes;
    std::vector<Pending> m_Pending;
    Scene* m_Main = nullptr;
    Scene* m_Persistent = nullptr;
    Scene* m_Active = nullptr;
    Scene* m_Building = nullptr;
    int m_NextHandle = 1;
    int m_NextListenerId = 1;
    std::vector<Listener<ActiveSceneChanged>> m_ActiveChanged;
    std::vector<Listener<SceneNotice>> m_Unloaded;
    std::vector<Listener<SceneNotice>> m_Loaded;

    friend class Runtime;
};

} // namespace Engine
