#pragma once
// Base of every behaviour attached to a scene object. The hooks are no-op virtuals that the runtime
// calls in the documented frame order; a component only overrides the ones it needs.

#include "engine/core/Object.h"
#include "engine/routines/Routine.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine
{

class SceneObject;
class Transform;
class Collider;
struct Contact;

class Component : public Object
{
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& Owner() const { return *m_Owner; }
    Transform& GetTransform() const;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its scene object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return m_Started; }

    template <class T> T* GetComponent() const;

    // Runs routine's first step now and the rest from the frame's routine phase. Refused (an empty
    // handle and an error in the log) when this component's scene object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    std::string Describe() const override;

    // Animation and other named events call a method by name on the object's components.
    virtual void ExecuteEvent(std::string_view name) {}

protected:
    // Once, when the component first exists on an active object (inside the call that made it).
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    // Once, before the first physics step or frame update it receives.
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnPhysicsStep() {}
    virtual void OnAfterFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnContactEnter(const Contact& contact) {}
    virtual void OnContactStay(const Contact& contact) {}
    virtual void OnContactExit(const Contact& contact) {}
    virtual void OnApplicationQuit() {}
    virtual void OnFocusChanged(bool hasFocus) {}

private:
    friend class Runtime;
    friend class SceneObject;
    friend class ComponentEvents;

    SceneObject* m_Owner = nullptr;
    bool m_Enabled = true;
    bool m_Created = false;
    bool m_EnableHookActive = false; // OnEnable ran and OnDisable has not
    bool m_Started = false;
    bool m_DestroyRequested = false;
    bool m_Removed = false;          // destroyed, waiting for its slot to be swept
    int m_RoutineCount = 0;
    size_t m_DispatchIndex = 0;
    // On the runtime's list of components with a per-step or per-frame hook of their own.
    size_t m_TickIndex = 0;
    bool m_Ticks = false;
    bool m_PendingStart = false;
};

// Lets engine systems (physics, input, animation) deliver hook calls to components.
class ComponentEvents
{
public:
    static void TriggerEnter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
    static void TriggerStay(Component& c, Collider& other) { c.OnTriggerStay(other); }
    static void TriggerExit(Component& c, Collider& other) { c.OnTriggerExit(other); }
    static void ContactEnter(Component& c, const Contact& contact) { c.OnContactEnter(contact); }
    static void ContactStay(Component& c, const Contact& contact) { c.OnContactStay(contact); }
    static void ContactExit(Component& c, const Contact& contact) { c.OnContactExit(contact); }
};

} // namespace Engine

// Component::GetComponent needs the whole scene object.
#include "engine/scene/SceneObject.h"
