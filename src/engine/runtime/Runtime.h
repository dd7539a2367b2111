#pragma once
// The running engine: the clock, the scenes and their objects, the component dispatch lists, the
// timed routines and the engine systems, and the frame that runs them all in order.
//
// One frame (RunFrame):
//   1. the clock starts the frame (frame counter + 1, scaled time advances); systems poll input
//   2. pending scene loads and unloads advance
//   3. components created since the last frame get their start hook, in creation order
//   4. physics: for each whole 0.02 s of scaled time, every enabled component's physics-step hook,
//      then the systems' step (the physics world steps and delivers trigger and contact callbacks)
//   5. every enabled component's per-frame update
//   6. timed routines resume (frame waits, game-time waits, conditions, finished sub-routines)
//   7. animators and navigation agents, then value animations; then physics-driven objects are
//      placed for drawing between their last two steps (gameplay keeps reading the last step)
//   8. after-frame hooks (camera follow, labels facing the camera), then the widget layer (layout,
//      pointer and focus events, drawing into the screen overlay), then rendering
//   9. objects destroyed during the frame are removed, in request order: disable hook, destroy hook,
//      and from then on every handle to them reads as none
// At time scale 0 game time stands still: no physics steps, no game-time waits; frames, frame waits,
// updates and rendering go on.

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/runtime/FrameSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class Device;
class KeyValueStore;
class Resources;
class TransformWatcher;

class Runtime
{
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime of this process (the most recently created one that is still alive).
    static Runtime& Current();
    static bool Exists();
    // A number unique to this runtime in the process, for class-wide caches that must not outlive it.
    uint64_t Generation() const { return m_Generation; }

    Clock& GetClock() { return m_Clock; }
    SceneManager& Scenes() { return *m_Scenes; }
    Random& GetRandom() { return m_Random; }
    Resources& GetResources() { return *m_Resources; }
    KeyValueStore& Store() { return *m_Store; }
    Device& GetDevice() { return *m_Device; }

    // The one watcher of watched transforms (the physics world), or nullptr.
    TransformWatcher* GetTransformWatcher() const { return m_TransformWatcher; }
    void SetTransformWatcher(TransformWatcher* watcher) { m_TransformWatcher = watcher; }

    template <class T, class... Args> T& AddSystem(Args&&... args)
    {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *system;
        m_Systems.push_back(std::move(system));
        return result;
    }

    template <class T> T* GetSystem() const
    {
        for (const auto& system : m_Systems)
        {
            if (auto* cast = dynamic_cast<T*>(system.get()))
            {
                return cast;
            }
        }
        return nullptr;
    }

    // Objects
    SceneObject& CreateObject(std::string name);
    SceneObject& CreateObject(std::string name, Transform& parent);
    // An object whose hooks wait until Resume: templates build their hierarchy inside it.
    SceneObject& CreateSuspended(std::string name);
    void Resume(SceneObject& object);
    // Destruction at the end of the frame, after every handler of what caused it.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // Destruction now, for rebuilding lists; never on an object whose hook is running.
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);
    // Moves the object's root into the scene that outlives scene changes.
    void MarkSurviveSceneChanges(SceneObject& object);
    size_t ObjectCount() const { return m_Objects.size(); }

    // The first component castable to T in the loaded scenes, in scene and hierarchy order.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const
    {
        T* found = nullptr;
        m_Scenes->AnyScene([&](const Scene& scene) {
            for (SceneObject* root : scene.RootObjects())
            {
                if ((found = root->GetComponentInChildren<T>(includeInactive)))
                {
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    template <class T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const
    {
        for (Scene* scene : m_Scenes->Scenes())
        {
            for (SceneObject* root : scene->RootObjects())
            {
                root->GetComponentsInChildren(out, includeInactive);
            }
        }
    }

    // Frame
    void RunFrame(double unscaledDelta);
    void RequestQuit() { m_QuitRequested = true; }
    bool QuitRequested() const { return m_QuitRequested; }
    // Sends the application-quit hook to every component once.
    void SendApplicationQuit();
    void SetFocus(bool hasFocus);
    bool HasFocus() const { return m_HasFocus; }

    // Hierarchy and lifecycle plumbing for SceneObject, Transform and Component.
    void Reparent(SceneObject& object, SceneObject* parent, bool worldPositionStays);
    int RootIndex(const SceneObject& object) const;
    void SetRootIndex(SceneObject& object, int index);
    void SetActive(SceneObject& object, bool active);
    void SetEnabled(Component& component, bool enabled);
    void Attach(SceneObject& owner, std::unique_ptr<Component> component);

    // Routines
    RoutineHandle StartRoutine(Component& host, Routine routine);
    void StopRoutine(Component& host, const RoutineHandle& handle);
    void StopAllRoutines(Component& host);
    size_t RunningRoutineCount() const;

private:
    struct RoutineEntry
    {
        Component* Host;
        Routine Body;
        uint64_t Id;
        bool Stopped;
    };

    SceneObject& NewObject(std::string name, Scene& scene, SceneObject* parent);
    void Refresh(SceneObject& object);
    void RefreshActivation(SceneObject& object, bool parentActive);
    void CollectActivationChanges(SceneObject& object, bool parentActive, std::vector<Ref<SceneObject>>& changed);
    void Activate(Component& component);
    void Deactivate(Component& component);
    void RunPendingStarts();
    void RunPhysicsSteps();
    void ResumeRoutines();
    void SweepDestroyed();
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void Detach(SceneObject& object);
    void SetSceneRecursively(SceneObject& object, Scene* scene);
    void RemoveFromRegistry(SceneObject& object);
    void RetireRoutine(size_t index);
    void Compact();
    Scene& SceneForNewObjects();

    // Systems added during a hook (found-or-added on first use) join from the next hook.
    template <class Hook, class... Args> void ForEachSystem(Hook hook, Args... args)
    {
        size_t count = m_Systems.size();
        for (size_t i = 0; i < count; ++i)
        {
            (m_Systems[i].get()->*hook)(args...);
        }
    }

    // The per-step and per-frame hooks a component's class overrides, as TickHook bits.
    enum TickHook : uint8_t
    {
        TicksOnUpdate = 1,
        TicksOnPhysicsStep = 2,
        TicksOnAfterFrame = 4,
    };
    static uint8_t TickHooksOf(Component& component);
    struct Tick
    {
        Component* Target;
        uint8_t Hooks;
    };

    // Only components that override the hook are called: most (colliders, bodies, joints,
    // renderers) override none, and a crowd of characters holds thousands of them.
    template <class Hook> void ForEachStarted(Hook hook, uint8_t bit)
    {
        // Components added during the pass join from the next one.
        size_t count = m_Ticking.size();
        for (size_t i = 0; i < count; ++i)
        {
            if (!(m_Ticking[i].Hooks & bit))
            {
                continue;
            }
            Component* component = m_Ticking[i].Target;
            if (component && component->m_Started && component->m_Enabled && component->m_Owner->m_ActiveInHierarchy)
            {
                (component->*hook)();
            }
        }
    }
    void Undispatch(Component& component);
    // A component not yet started may start now: back on the pending list.
    void WakePending(Component& component);

    Clock m_Clock;
    Random m_Random;
    std::unique_ptr<SceneManager> m_Scenes;
    std::unique_ptr<Resources> m_Resources;
    std::unique_ptr<KeyValueStore> m_Store;
    std::unique_ptr<Device> m_Device;
    std::vector<std::unique_ptr<FrameSystem>> m_Systems;
    TransformWatcher* m_TransformWatcher = nullptr;

    std::vector<std::unique_ptr<SceneObject>> m_Objects;
    std::vector<Component*> m_Dispatch;
    // The components of m_Dispatch that override a per-step or per-frame hook, in the same order.
    std::vector<Tick> m_Ticking;
    bool m_DispatchDirty = false;
    // Components to look at for their start hook, in creation order: new ones, and ones switched on
    // that could not start when last looked at.
    std::vector<Ref<Component>> m_PendingStarts;
    std::vector<Ref<Component>> m_WokenDuringStarts;
    bool m_StartingPending = false;
    size_t m_StartingAt = 0;
    size_t m_StartingOrder = 0;
    std::vector<Ref<SceneObject>> m_ActivationChanges;
    std::vector<Ref<Object>> m_DestroyQueue;
    std::vector<Ref<Object>> m_DestroyBatch;
    std::vector<RoutineEntry> m_Routines;
    bool m_RoutinesDirty = false;
    uint64_t m_NextRoutineId = 1;
    bool m_QuitRequested = false;
    bool m_QuitSent = false;
    bool m_HasFocus = true;
    Runtime* m_Previous = nullptr;
    uint64_t m_Generation;
};

} // namespace Engine
