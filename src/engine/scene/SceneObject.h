#pragma once
// A named object in a scene: a transform in the hierarchy, a layer, an active flag and the
// components that give it behaviour. Created and destroyed through the runtime.

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine
{

class Scene;

class SceneObject final : public Object
{
public:
    SceneObject(std::string name, Scene* scene);
    ~SceneObject() override;

    // A new root object in the active scene.
    static SceneObject& Create(std::string name);
    // A new object appended under parent, at the parent's pose.
    static SceneObject& Create(std::string name, Transform& parent);

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    int Layer() const { return m_Layer; }
    // Layers run from 0 to 31; other values are clamped with an error in the log.
    void SetLayer(int layer);
    // Sets the layer of this object and every descendant.
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() { return m_Transform; }
    const Transform& GetTransform() const { return m_Transform; }
    Scene* GetScene() const { return m_Scene; }
    // True from the moment its destruction is requested.
    bool IsDestroying() const { return m_DestroyRequested; }

    template <class T, class... Args> T& AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component));
        return result;
    }

    // The first component castable to T (the type itself, a subclass or an interface), or nullptr.
    template <class T> T* GetComponent() const
    {
        for (const auto& component : m_Components)
        {
            if (auto* cast = Cast<T>(component.get()))
            {
                return cast;
            }
        }
        return nullptr;
    }

    template <class T> void GetComponents(std::vector<T*>& out) const
    {
        for (const auto& component : m_Components)
        {
            if (auto* cast = Cast<T>(component.get()))
            {
                out.push_back(cast);
            }
        }
    }

    // Self first, then the children depth-first; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !m_ActiveInHierarchy)
        {
            return nullptr;
        }
        if (T* found = GetComponent<T>())
        {
            return found;
        }
        for (Transform* child : m_Transform.Children())
        {
            if (T* found = child->Owner().GetComponentInChildren<T>(includeInactive))
            {
                return found;
            }
        }
        return nullptr;
    }

    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !m_ActiveInHierarchy)
        {
            return;
        }
        GetComponents(out);
        for (Transform* child : m_Transform.Children())
        {
            child->Owner().GetComponentsInChildren(out, includeInactive);
        }
    }

    // The nearest component at or above this object.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const
    {
        for (const Transform* current = &m_Transform; current; current = current->Parent())
        {
            const SceneObject& object = current->Owner();
            if (!includeInactive && !object.m_ActiveInHierarchy)
            {
                continue;
            }
            if (T* found = object.GetComponent<T>())
            {
                return found;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }
    // Changes whenever a component is added or removed, for caches of an object's components.
    unsigned ComponentVersion() const { return m_ComponentVersion; }

    std::string Describe() const override { return m_Name; }

private:
    friend class Runtime;
    friend class Component;

    template <class T> static T* Cast(Component* component)
    {
        if (!component || component->m_Removed)
        {
            return nullptr;
        }
        if constexpr (std::is_base_of_v<Component, T> && std::is_final_v<T>)
        {
            return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
        }
        else
        {
            return dynamic_cast<T*>(component);
        }
    }

    void Attach(std::unique_ptr<Component> component);

    std::string m_Name;
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    bool m_DestroyRequested = false;
    int m_Suspended = 0; // while a template builds it, hooks wait
    unsigned m_ComponentVersion = 0;
    Scene* m_Scene = nullptr;
    size_t m_RegistryIndex = 0;
    Transform m_Transform;
    std::vector<std::unique_ptr<Component>> m_Components;
};

template <class T> T* Component::GetComponent() const
{
    return m_Owner->GetComponent<T>();
}

} // namespace Engine
