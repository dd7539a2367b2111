#pragma once
// Base of the components the game has exactly one of (FrameworkManager, UIManager, ...). Instance()
// finds the first one in the loaded scenes, or creates "[S] <full type name>" kept across scene
// changes; a destroyed instance reads as none.
//
//   class UIManager final : public Kitbase::Singleton<UIManager> { ... };
//   if (UIManager* ui = UIManager::Instance()) { ... }
// A subclass that overrides OnCreate, OnApplicationQuit or OnDestroy calls the Singleton version first.

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Component.h"
#include "kitbase/Singletons/KitbaseDomain.h"

#include <mutex>

namespace Kitbase
{

template <class T> class Singleton : public Engine::Component
{
public:
    // The instance, or none once the application is quitting (or the instance was destroyed).
    static T* Instance()
    {
        Register();
        if (s_ApplicationIsQuitting)
        {
            return nullptr;
        }
        // Reentrant: a subclass's creation hook may read Instance() while the first read creates it.
        std::lock_guard<std::recursive_mutex> lock(s_Lock);
        if (!s_Instance)
        {
            Engine::Runtime& runtime = Engine::Runtime::Current();
            if (T* existing = runtime.FindObjectOfType<T>())
            {
                s_Instance = existing;
            }
            else
            {
                Engine::SceneObject& object = runtime.CreateObject("[S] " + Engine::TypeNameOf<T>());
                T& created = object.AddComponent<T>();
                s_Instance = &created;
                runtime.MarkSurviveSceneChanges(object);
            }
        }
        return s_Instance.Get();
    }

    static bool ApplicationIsQuitting() { return s_ApplicationIsQuitting; }

    // Forgets the instance and the quitting flag (KitbaseDomain::Reset calls it).
    static void DomainReset()
    {
        s_Instance = nullptr;
        s_ApplicationIsQuitting = false;
    }

protected:
    void OnCreate() override
    {
        Register();
        s_ApplicationIsQuitting = false;
    }
    void OnApplicationQuit() override { s_ApplicationIsQuitting = true; }
    void OnDestroy() override { s_ApplicationIsQuitting = true; }

private:
    static void Register()
    {
        static const bool registered = (KitbaseDomain::AddResetHook(&Singleton::DomainReset), true);
        (void)registered;
    }

    static inline Engine::Ref<T> s_Instance;
    static inline std::recursive_mutex s_Lock;
    static inline bool s_ApplicationIsQuitting = false;
};

} // namespace Kitbase
