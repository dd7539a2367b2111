/*
 * Owns the scene objects and takes their components through creation, activation, starts, frame
 * hooks, routines and destruction. RunFrame sets the order of a frame, from the clock and pending
 * starts through physics, updates, routines and drawing to the removal of destroyed objects. Hooks
 * may add, switch or destroy things while lists are being walked, so Destroy only queues, removed
 * components leave null slots, stopped routines are just flagged, and Compact closes the gaps near
 * the end of the frame. Ref handles tell the code whether a target survived the hook it just ran.
 */
#include "engine/runtime/Runtime.h"

#include "engine/audio/AudioFile.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/render/SvgImage.h"
#include "engine/resources/Resources.h"
#include "engine/store/KeyValueStore.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace Engine
{
namespace
{
// Runtimes nest: each remembers the one that was current before it and puts it back when
// destroyed, so they have to end in reverse order of creation.
Runtime* g_Current = nullptr;
uint64_t g_Generations = 0;
}

Runtime::Runtime()
    : m_Scenes(std::make_unique<SceneManager>()), m_Resources(std::make_unique<Resources>()),
      m_Store(std::make_unique<KeyValueStore>()), m_Device(std::make_unique<Device>()), m_Previous(g_Current),
      m_Generation(++g_Generations)
{
    g_Current = this;
    m_Store->OpenInMemory();
    // Pictures in content are SVG files, loaded by path like the JSON assets.
    m_Resources->RegisterFileKind(".svg", [](const std::filesystem::path& file, std::string& problem) -> std::unique_ptr<Asset> {
        return SvgImage::Load(file, problem);
    });
    // Sounds too: effects and music are files of the content folder.
    AudioFile::RegisterContentKinds(*m_Resources);
}

Runtime::~Runtime()
{
    m_Scenes->DestroyAll();
    // Destroy hooks run here while the systems still exist and Current() still returns this
    // runtime.
    SweepDestroyed();
    m_Routines.clear();
    m_Systems.clear();
    g_Current = m_Previous;
}

Runtime& Runtime::Current()
{
    if (!g_Current)
    {
        std::fputs("No engine runtime exists\n", stderr);
        std::abort();
    }
    return *g_Current;
}

bool Runtime::Exists()
{
    return g_Current != nullptr;
}

// ---------------------------------------------------------------------------------------------
// Objects

Scene& Runtime::SceneForNewObjects()
{
    // A scene under construction comes first, so objects made while it is built land in it even
    // when another scene is active.
    if (m_Scenes->m_Building)
    {
        return *m_Scenes->m_Building;
    }
    return m_Scenes->m_Active ? *m_Scenes->m_Active : m_Scenes->MainScene();
}

SceneObject& Runtime::NewObject(std::string name, Scene& scene, SceneObject* parent)
{
    auto object = std::make_unique<SceneObject>(std::move(name), &scene);
    SceneObject& result = *object;
    // Lets RemoveFromRegistry find the slot without a search; it has to be updated whenever the
    // object moves in m_Objects.
    result.m_RegistryIndex = m_Objects.size();
    m_Objects.push_back(std::move(object));
    if (parent)
    {
        result.m_Transform.m_Parent = &parent->m_Transform;
        parent->m_Transform.m_Children.push_back(&result.m_Transform);
        // Copied without running hooks, as the new object has no components yet.
        result.m_ActiveInHierarchy = parent->m_ActiveInHierarchy;
    }
    else
    {
        // An object is linked either in its parent's children or in its scene's roots, and Detach
        // relies on that.
        scene.m_Roots.push_back(&result);
        result.m_ActiveInHierarchy = true;
    }
    return result;
}

SceneObject& Runtime::CreateObject(std::string name)
{
    return NewObject(std::move(name), SceneForNewObjects(), nullptr);
}

SceneObject& Runtime::CreateObject(std::string name, Transform& parent)
{
    SceneObject& owner = parent.Owner();
    return NewObject(std::move(name), *owner.m_Scene, &owner);
}

// Components attached to a suspended object are not activated, because Attach looks at
// m_ActiveInHierarchy. Resume then runs their creation and enable hooks together, once the object
// has been fully set up.
SceneObject& Runtime::CreateSuspended(std::string name)
{
    SceneObject& object = CreateObject(std::move(name));
    object.m_Suspended = 1;
    object.m_ActiveInHierarchy = false;
    return object;
}

void Runtime::Resume(SceneObject& object)
{
    object.m_Suspended = 0;
    Refresh(object);
}

void Runtime::Attach(SceneObject& owner, std::unique_ptr<Component> component)
{
    Component& added = *component;
    added.m_Owner = &owner;
    owner.m_Components.push_back(std::move(component));
    ++owner.m_ComponentVersion;
    // Slots are handed out at the end, so the index doubles as creation order, which WakePending
    // uses to sort starts.
    added.m_DispatchIndex = m_Dispatch.size();
    m_Dispatch.push_back(&added);
    // A component that overrides none of the tick hooks stays off the ticking list and costs
    // nothing there.
    if (uint8_t hooks = TickHooksOf(added))
    {
        added.m_Ticks = true;
        added.m_TickIndex = m_Ticking.size();
        m_Ticking.push_back({&added, hooks});
    }
    // Queued before activation: with m_PendingStart set, the WakePending call inside Activate
    // returns early and adds no second entry.
    m_PendingStarts.emplace_back(&added);
    added.m_PendingStart = true;
    // On an inactive object the creation hook waits until a refresh first activates it.
    if (owner.m_ActiveInHierarchy && !owner.m_DestroyRequested)
    {
        Activate(added);
    }
}

void Runtime::Refresh(SceneObject& object)
{
    Transform* parent = object.m_Transform.m_Parent;
    // A root counts as having an active parent.
    RefreshActivation(object, parent ? parent->Owner().m_ActiveInHierarchy : true);
}

void Runtime::RefreshActivation(SceneObject& object, bool parentActive)
{
    // First every flag of the subtree, then the hooks in hierarchy order: a parent's creation hook
    // already sees its children active, as a freshly loaded hierarchy should. The list is shared and
    // kept between calls (pooled objects toggle during a match); a hook's own refresh appends its
    // entries after ours and removes them again, so ours are read by index.
    const size_t first = m_ActivationChanges.size();
    CollectActivationChanges(object, parentActive, m_ActivationChanges);
    const size_t last = m_ActivationChanges.size();
    for (size_t entry = first; entry < last; ++entry)
    {
        // Null when a hook of an earlier entry destroyed this object.
        SceneObject* current = m_ActivationChanges[entry].Get();
        // Hooks may add components; indices keep the walk valid, and new ones were activated on add.
        for (size_t i = 0; current && i < current->m_Components.size(); ++i)
        {
            Component& component = *current->m_Components[i];
            if (component.m_Removed)
            {
                continue;
            }
            // The object's state now, not at collection: a hook may have flipped it again.
            if (current->m_ActiveInHierarchy)
            {
                Activate(component);
            }
            else
            {
                Deactivate(component);
            }
            // The hook may have destroyed the object, and a nested refresh may have reallocated
            // the list, so the entry is read again by index.
            current = m_ActivationChanges[entry].Get();
        }
    }
    m_ActivationChanges.resize(first);
}

void Runtime::CollectActivationChanges(SceneObject& object, bool parentActive, std::vector<Ref<SceneObject>>& changed)
{
    // An object switched on under an inactive parent stays inactive, and only becomes active when
    // the parent does.
    bool active = parentActive && object.m_ActiveSelf && object.m_Suspended == 0;
    if (active != object.m_ActiveInHierarchy)
    {
        object.m_ActiveInHierarchy = active;
        changed.emplace_back(&object);
    }
    for (Transform* child : object.m_Transform.m_Children)
    {
        CollectActivationChanges(child->Owner(), active, changed);
    }
}

// Brings a component into use: back in the start queue if an earlier pass dropped it, OnCreate on
// the first activation only, then OnEnable. A disabled component still gets OnCreate, but no
// OnEnable.
void Runtime::Activate(Component& component)
{
    WakePending(component);
    Ref<Component> alive(&component);
    if (!component.m_Created)
    {
        component.m_Created = true;
        component.OnCreate();
    }
    // OnCreate may have destroyed or disabled the component or switched its object off, so
    // everything is checked again.
    if (alive && component.m_Enabled && !component.m_EnableHookActive && component.m_Owner->m_ActiveInHierarchy)
    {
        // Set before the hook, so a nested activation from inside OnEnable doesn't run it twice.
        // Deactivate uses the flag to pair each OnDisable with an OnEnable.
        component.m_EnableHookActive = true;
        component.OnEnable();
    }
}

void Runtime::Deactivate(Component& component)
{
    if (component.m_EnableHookActive)
    {
        component.m_EnableHookActive = false;
        component.OnDisable();
    }
    // Routines end when the object goes inactive, whether or not the component was enabled.
    // SetEnabled(false) alone leaves them running.
    StopAllRoutines(component);
}

void Runtime::SetActive(SceneObject& object, bool active)
{
    if (object.m_ActiveSelf == active)
    {
        return;
    }
    object.m_ActiveSelf = active;
    Refresh(object);
}

void Runtime::SetEnabled(Component& component, bool enabled)
{
    if (component.m_Enabled == enabled)
    {
        return;
    }
    component.m_Enabled = enabled;
    // Done even on an inactive object: the next start pass may drop the component again, and
    // Activate then queues it once more.
    if (enabled)
    {
        WakePending(component);
    }
    // Only the flag changes here; Activate reads it when the object comes on and runs the hook
    // then.
    if (!component.m_Owner->m_ActiveInHierarchy || !component.m_Created)
    {
        return;
    }
    if (enabled && !component.m_EnableHookActive)
    {
        component.m_EnableHookActive = true;
        component.OnEnable();
    }
    else if (!enabled && component.m_EnableHookActive)
    {
        component.m_EnableHookActive = false;
        component.OnDisable();
    }
}

// Unlinks the object from its parent or scene roots but leaves m_Scene as it was. The caller has
// to link it somewhere else or destroy it.
void Runtime::Detach(SceneObject& object)
{
    Transform& transform = object.m_Transform;
    if (transform.m_Parent)
    {
        // What is watched below leaves the old ancestors with it.
        transform.AddWatchAbove(-transform.m_WatchCount);
        std::erase(transform.m_Parent->m_Children, &transform);
        transform.m_Parent = nullptr;
    }
    else if (object.m_Scene)
    {
        std::erase(object.m_Scene->m_Roots, &object);
    }
}

void Runtime::SetSceneRecursively(SceneObject& object, Scene* scene)
{
    object.m_Scene = scene;
    for (Transform* child : object.m_Transform.m_Children)
    {
        SetSceneRecursively(child->Owner(), scene);
    }
}

void Runtime::Reparent(SceneObject& object, SceneObject* parent, bool worldPositionStays)
{
    Transform& transform = object.m_Transform;
    // Such a link would close a loop, and the recursive walks over children would never end.
    if (parent && parent->m_Transform.IsChildOf(transform))
    {
        Log::Error("Can't put " + object.Name() + " under its own descendant " + parent->Name());
        return;
    }
    // Read before Detach, because the world pose depends on the old parent.
    glm::vec3 position = transform.Position();
    glm::quat rotation = transform.Rotation();
    glm::vec3 scale = transform.LossyScale();
    Detach(object);
    if (parent)
    {
        transform.m_Parent = &parent->m_Transform;
        parent->m_Transform.m_Children.push_back(&transform);
        transform.AddWatchAbove(transform.m_WatchCount);
        SetSceneRecursively(object, parent->m_Scene);
    }
    else
    {
        // m_Scene is still the scene it was in under its old parent, so it becomes a root there.
        object.m_Scene->m_Roots.push_back(&object);
    }
    if (worldPositionStays)
    {
        transform.SetPositionAndRotation(position, rotation);
        // Local scale is world scale divided by the parent's: 2 under a parent of 4 becomes 0.5.
        // On an axis where the parent is 0 the world value is used as it is, avoiding the
        // division.
        glm::vec3 parentScale = parent ? parent->m_Transform.LossyScale() : glm::vec3(1.0f);
        transform.SetLocalScale({parentScale.x != 0.0f ? scale.x / parentScale.x : scale.x,
                                 parentScale.y != 0.0f ? scale.y / parentScale.y : scale.y,
                                 parentScale.z != 0.0f ? scale.z / parentScale.z : scale.z});
    }
    transform.Touch();
    // Hooks run last, when links, scene and pose are all in place; the new parent may be active
    // where the old one was not.
    Refresh(object);
}

int Runtime::RootIndex(const SceneObject& object) const
{
    const std::vector<SceneObject*>& roots = object.m_Scene->m_Roots;
    auto it = std::find(roots.begin(), roots.end(), &object);
    // For an object that isn't in the list this is the number of roots.
    return static_cast<int>(it - roots.begin());
}

void Runtime::SetRootIndex(SceneObject& object, int index)
{
    std::vector<SceneObject*>& roots = object.m_Scene->m_Roots;
    std::erase(roots, &object);
    // Clamped after the object is taken out, so index counts places among the others: with roots
    // A, B, C, moving A to 5 clamps to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.insert(roots.begin() + index, &object);
}

void Runtime::MarkSurviveSceneChanges(SceneObject& object)
{
    // The whole hierarchy moves, not just the given object.
    SceneObject& root = object.m_Transform.Root().Owner();
    if (root.m_Scene == &m_Scenes->PersistentScene())
    {
        return;
    }
    // Has to come before the scene changes, since Detach looks for the root in the list of its
    // current m_Scene.
    Detach(root);
    SetSceneRecursively(root, &m_Scenes->PersistentScene());
    root.m_Scene->m_Roots.push_back(&root);
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Runtime::Destroy(SceneObject& object)
{
    if (object.m_DestroyRequested)
    {
        return;
    }
    // Keeps a second request from queueing it again, and stops Attach from activating components
    // added in the meantime.
    object.m_DestroyRequested = true;
    m_DestroyQueue.emplace_back(&object);
}

void Runtime::Destroy(Component& component)
{
    if (component.m_DestroyRequested)
    {
        return;
    }
    component.m_DestroyRequested = true;
    m_DestroyQueue.emplace_back(&component);
}

void Runtime::DestroyImmediate(SceneObject& object)
{
    DestroyNow(object);
}

void Runtime::DestroyImmediate(Component& component)
{
    DestroyNow(component);
}

void Runtime::SweepDestroyed()
{
    // Destroy hooks may destroy more; those are swept in the same pass, after the ones before them.
    while (!m_DestroyQueue.empty())
    {
        // Hooks add to m_DestroyQueue while the batch is walked, so the two must be separate
        // lists. Swapping also keeps the memory of both for the next sweep.
        m_DestroyBatch.swap(m_DestroyQueue);
        for (Ref<Object>& entry : m_DestroyBatch)
        {
            Object* target = entry.Get();
            // Already gone, for example a child that went with its parent earlier in the batch.
            if (!target)
            {
                continue;
            }
            if (auto* object = dynamic_cast<SceneObject*>(target))
            {
                DestroyNow(*object);
            }
            else if (auto* component = dynamic_cast<Component*>(target))
            {
                DestroyNow(*component);
            }
        }
        m_DestroyBatch.clear();
    }
}

void Runtime::DestroyNow(SceneObject& object)
{
    object.m_DestroyRequested = true;
    // Hooks of the whole subtree first, parents before children; then the objects go.
    std::vector<SceneObject*> subtree{&object};
    // The list grows while it is walked, which puts each parent ahead of its children; an index
    // survives the reallocation.
    for (size_t i = 0; i < subtree.size(); ++i)
    {
        for (Transform* child : subtree[i]->m_Transform.m_Children)
        {
            subtree.push_back(&child->Owner());
        }
    }
    // A hook may destroy any object of the subtree, so raw pointers can't be kept across the
    // calls.
    std::vector<Ref<SceneObject>> alive(subtree.begin(), subtree.end());
    for (Ref<SceneObject>& entry : alive)
    {
        SceneObject* current = entry.Get();
        if (!current)
        {
            continue;
        }
        current->m_DestroyRequested = true;
        // All components of the object are disabled before the first OnDestroy, so no destroy hook
        // meets a sibling that is still enabled.
        for (size_t i = 0; i < current->m_Components.size(); ++i)
        {
            Deactivate(*current->m_Components[i]);
        }
        // From here Attach no longer activates a component added by a destroy hook, and
        // StartRoutine refuses to start on this object.
        current->m_ActiveInHierarchy = false;
        for (size_t i = 0; i < current->m_Components.size(); ++i)
        {
            Component& component = *current->m_Components[i];
            // A component whose OnCreate never ran gets no OnDestroy either.
            if (component.m_Created && !component.m_Removed)
            {
                component.m_Removed = true;
                component.OnDestroy();
            }
            component.m_Removed = true;
        }
    }
    // A hook destroyed this very object, so the nested call has done the rest.
    if (!alive.front())
    {
        return;
    }
    Detach(object);
    // Collect again: hooks may have added or removed children.
    subtree.assign(1, &object);
    for (size_t i = 0; i < subtree.size(); ++i)
    {
        for (Transform* child : subtree[i]->m_Transform.m_Children)
        {
            subtree.push_back(&child->Owner());
        }
    }
    // Walked backwards, so each object is freed after everything below it.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
    {
        for (auto& component : (*it)->m_Components)
        {
            // Must precede the removal: routine entries hold a plain pointer to their host, and
            // retiring one writes to it.
            StopAllRoutines(*component);
            Undispatch(*component);
        }
        RemoveFromRegistry(**it);
    }
}

void Runtime::DestroyNow(Component& component)
{
    // Also ends a nested call from the component's own OnDestroy, as m_Removed is set before that
    // hook runs.
    if (component.m_Removed)
    {
        return;
    }
    Ref<Component> alive(&component);
    Deactivate(component);
    if (alive && component.m_Created && !component.m_Removed)
    {
        component.m_Removed = true;
        component.OnDestroy();
    }
    // A hook may have destroyed the owner and this component with it, so nothing below may touch
    // it.
    if (!alive)
    {
        return;
    }
    component.m_Removed = true;
    ++component.m_Owner->m_ComponentVersion;
    StopAllRoutines(component);
    Undispatch(component);
    std::vector<std::unique_ptr<Component>>& list = component.m_Owner->m_Components;
    // Searched for only now, as the hooks may have moved it within the list.
    auto it = std::find_if(list.begin(), list.end(), [&component](const auto& c) { return c.get() == &component; });
    if (it != list.end())
    {
        // Frees the component; the reference is dead after this line.
        list.erase(it);
    }
}

void Runtime::RemoveFromRegistry(SceneObject& object)
{
    size_t index = object.m_RegistryIndex;
    // Taken out first, so its destructor runs only when the registry is consistent again.
    std::unique_ptr<SceneObject> owned = std::move(m_Objects[index]);
    // The last object fills the gap: removing slot 1 of 4 moves slot 3 to 1 and updates its index.
    // When the object is itself the last, there is nothing to move. Registry order is therefore
    // not creation order.
    if (index + 1 != m_Objects.size())
    {
        m_Objects[index] = std::move(m_Objects.back());
        m_Objects[index]->m_RegistryIndex = index;
    }
    m_Objects.pop_back();
    // owned dies here: components first, then the object; every handle now reads as none.
}

// Empties the slots instead of erasing them, so index loops over the dispatch list, such as the
// one in SetFocus, keep their place. Compact closes the gaps.
void Runtime::Undispatch(Component& component)
{
    m_Dispatch[component.m_DispatchIndex] = nullptr;
    if (component.m_Ticks)
    {
        m_Ticking[component.m_TickIndex].Target = nullptr;
        component.m_Ticks = false;
    }
    m_DispatchDirty = true;
}

// GCC gives the function that a virtual call on an object would reach (its documented extension for
// bound member functions): where that is the base's no-op, the class does not override the hook.
// Without it every component is called, as if it overrode them all.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#pragma GCC diagnostic ignored "-Wpedantic"
namespace
{
template <void (Component::*Hook)()> bool Overrides(Component& component)
{
    using Function = void (*)(Component*);
    return reinterpret_cast<Function>(component.*Hook) != reinterpret_cast<Function>(Hook);
}
} // namespace

// Needs a fully constructed component, as Attach gives it: inside a base constructor a virtual
// call wouldn't reach the derived hooks yet.
uint8_t Runtime::TickHooksOf(Component& component)
{
    return static_cast<uint8_t>((Overrides<&Component::OnUpdate>(component) ? TicksOnUpdate : 0) |
                                (Overrides<&Component::OnPhysicsStep>(component) ? TicksOnPhysicsStep : 0) |
                                (Overrides<&Component::OnAfterFrame>(component) ? TicksOnAfterFrame : 0));
}
#pragma GCC diagnostic pop
#else
uint8_t Runtime::TickHooksOf(Component&)
{
    return TicksOnUpdate | TicksOnPhysicsStep | TicksOnAfterFrame;
}
#endif

// Must not run while one of these lists is being walked, because it shifts the entries.
void Runtime::Compact()
{
    if (m_DispatchDirty)
    {
        // Erasing keeps the remaining order, so indices still compare in creation order. They are
        // renumbered at once because Undispatch writes through them.
        std::erase(m_Dispatch, nullptr);
        for (size_t i = 0; i < m_Dispatch.size(); ++i)
        {
            m_Dispatch[i]->m_DispatchIndex = i;
        }
        std::erase_if(m_Ticking, [](const Tick& tick) { return !tick.Target; });
        for (size_t i = 0; i < m_Ticking.size(); ++i)
        {
            m_Ticking[i].Target->m_TickIndex = i;
        }
        m_DispatchDirty = false;
    }
    if (m_RoutinesDirty)
    {
        // Drops the list's copy of each stopped routine, which destroys the coroutine and its
        // locals if nobody else holds it.
        std::erase_if(m_Routines, [](const RoutineEntry& entry) { return entry.Stopped; });
        m_RoutinesDirty = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Routines

RoutineHandle Runtime::StartRoutine(Component& host, Routine routine)
{
    if (!host.m_Owner->m_ActiveInHierarchy || host.m_Removed)
    {
        Log::Error("A routine couldn't be started on " + host.Describe() + " because its object is inactive");
        return {};
    }
    if (routine.Done())
    {
        return {};
    }
    uint64_t id = m_NextRoutineId++;
    // Listed before its first step, so that a body which stops all routines of its host also stops
    // itself. The local copy keeps the coroutine alive meanwhile.
    m_Routines.push_back({&host, routine, id, false});
    ++host.m_RoutineCount;
    // The first step runs inside this call; the list may grow meanwhile, so look the entry up after.
    routine.Resume();
    if (routine.Done())
    {
        // The new entry sits near the end, so the search runs backwards.
        for (size_t i = m_Routines.size(); i-- > 0;)
        {
            if (m_Routines[i].Id == id)
            {
                RetireRoutine(i);
                break;
            }
        }
    }
    // May name a routine that has already finished; stopping it later then has no effect.
    return {id};
}

void Runtime::StopRoutine(Component& host, const RoutineHandle& handle)
{
    if (!handle)
    {
        return;
    }
    for (size_t i = 0; i < m_Routines.size(); ++i)
    {
        // The host must match too, so a component can't stop another's routine with its handle.
        if (m_Routines[i].Id == handle.Id && m_Routines[i].Host == &host)
        {
            RetireRoutine(i);
            return;
        }
    }
}

void Runtime::StopAllRoutines(Component& host)
{
    if (host.m_RoutineCount == 0)
    {
        return;
    }
    // Ends as soon as the count reaches zero, without scanning the rest of the list.
    for (size_t i = 0; i < m_Routines.size() && host.m_RoutineCount > 0; ++i)
    {
        if (m_Routines[i].Host == &host)
        {
            RetireRoutine(i);
        }
    }
}

size_t Runtime::RunningRoutineCount() const
{
    return static_cast<size_t>(
        std::count_if(m_Routines.begin(), m_Routines.end(), [](const RoutineEntry& e) { return !e.Stopped; }));
}

void Runtime::RetireRoutine(size_t index)
{
    RoutineEntry& entry = m_Routines[index];
    // Keeps the host's count from dropping twice. It also avoids touching Host, which may no
    // longer exist for a stopped entry.
    if (entry.Stopped)
    {
        return;
    }
    entry.Stopped = true;
    --entry.Host->m_RoutineCount;
    m_RoutinesDirty = true;
}

void Runtime::ResumeRoutines()
{
    int frame = m_Clock.FrameCount();
    float time = m_Clock.Now();
    // Routines started during this pass have already run their first step in StartRoutine and wait
    // for the next frame, even if they are due.
    size_t count = m_Routines.size();
    for (size_t i = 0; i < count; ++i)
    {
        if (m_Routines[i].Stopped || !m_Routines[i].Body.Context()->IsDue(frame, time))
        {
            continue;
        }
        // Holding a copy keeps the coroutine alive if its host stops it from inside.
        Routine body = m_Routines[i].Body;
        if (m_Routines[i].Stopped)
        {
            continue; // the condition check stopped it
        }
        body.Resume();
        if (body.Done())
        {
            // The index is still good, because entries are only flagged until Compact.
            RetireRoutine(i);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Frame

void Runtime::RunPendingStarts()
{
    m_StartingPending = true;
    // The size is read on each turn, so components added by a start hook start in this same pass.
    for (size_t i = 0; i < m_PendingStarts.size(); ++i)
    {
        Component* component = m_PendingStarts[i].Get();
        m_PendingStarts[i] = nullptr;
        if (!component || component->m_Started || component->m_Removed)
        {
            continue;
        }
        // Tells WakePending how far the pass has come, by list position and by creation order.
        m_StartingAt = i;
        m_StartingOrder = component->m_DispatchIndex;
        // Cleared even if the component can't start now; otherwise WakePending would take it for
        // queued and it would never start.
        component->m_PendingStart = false;
        if (component->m_Created && component->IsActiveAndEnabled())
        {
            // Set before the hook, so switching the component off and on inside OnStart doesn't
            // queue it again.
            component->m_Started = true;
            component->OnStart();
        }
        // One that cannot start yet (off, or on an inactive object: a ragdoll's colliders) comes
        // back when it is switched on, instead of being looked at every frame.
    }
    m_StartingPending = false;
    m_PendingStarts.clear();
    // Switched on by a start hook when its turn in this pass had gone: the next pass.
    for (Ref<Component>& woken : m_WokenDuringStarts)
    {
        if (woken)
        {
            // These still have m_PendingStart set, which matches their being queued.
            m_PendingStarts.push_back(std::move(woken));
        }
    }
    m_WokenDuringStarts.clear();
}

void Runtime::WakePending(Component& component)
{
    if (component.m_Started || component.m_Removed || component.m_PendingStart)
    {
        return;
    }
    component.m_PendingStart = true;
    // With component 7 starting, a woken 3 has missed its turn and waits for the next pass, while
    // a woken 9 is inserted below and still starts in this one.
    if (m_StartingPending && component.m_DispatchIndex < m_StartingOrder)
    {
        m_WokenDuringStarts.emplace_back(&component);
        return;
    }
    // In creation order among the few waiting (the dispatch list keeps that order); during a pass,
    // among those after the one starting.
    auto first = m_PendingStarts.begin();
    if (m_StartingPending)
    {
        // Entries up to m_StartingAt are done; inserting among them would shift the list under the
        // running loop.
        first += static_cast<std::ptrdiff_t>(m_StartingAt + 1);
    }
    else
    {
        // Dead entries may only be removed between passes, when no loop counts on their positions.
        std::erase_if(m_PendingStarts, [](const Ref<Component>& entry) { return !entry; });
        first = m_PendingStarts.begin();
    }
    auto at = std::find_if(first, m_PendingStarts.end(), [&component](const Ref<Component>& entry) {
        return entry && entry->m_DispatchIndex > component.m_DispatchIndex;
    });
    m_PendingStarts.emplace(at, &component);
}

void Runtime::RunPhysicsSteps()
{
    // A frame runs as many fixed steps as the clock asks for, possibly none.
    while (m_Clock.BeginPhysicsStep())
    {
        ForEachStarted(&Component::OnPhysicsStep, TicksOnPhysicsStep);
        ForEachSystem(&FrameSystem::OnPhysicsStep, Clock::PhysicsStep);
        m_Clock.EndPhysicsStep();
    }
}

void Runtime::RunFrame(double unscaledDelta)
{
    m_Clock.BeginFrame(unscaledDelta);
    ForEachSystem(&FrameSystem::OnFrameBegin);
    m_Scenes->Advance();
    // Before the physics steps and updates, so a component that can start gets OnStart ahead of
    // its first tick.
    RunPendingStarts();
    RunPhysicsSteps();
    ForEachStarted(&Component::OnUpdate, TicksOnUpdate);
    ResumeRoutines();
    float delta = m_Clock.DeltaTime();
    ForEachSystem(&FrameSystem::OnAnimate, delta);
    ForEachSystem(&FrameSystem::OnTweens, delta);
    ForEachSystem(&FrameSystem::OnPlaceForDrawing, m_Clock.StepFraction());
    ForEachStarted(&Component::OnAfterFrame, TicksOnAfterFrame);
    ForEachSystem(&FrameSystem::OnOverlay);
    ForEachSystem(&FrameSystem::OnRender);
    // An object destroyed earlier in the frame stays registered through rendering and goes here.
    SweepDestroyed();
    // Follows the sweep, which leaves the null slots and stopped routines it removes.
    Compact();
    ForEachSystem(&FrameSystem::OnFrameEnd);
}

void Runtime::SendApplicationQuit()
{
    if (m_QuitSent)
    {
        return;
    }
    // Set first, so a quit hook that asks again doesn't start a second round.
    m_QuitSent = true;
    // Components added by the hooks are not told. Those on inactive objects are, provided they
    // were created.
    size_t count = m_Dispatch.size();
    for (size_t i = 0; i < count; ++i)
    {
        if (Component* component = m_Dispatch[i]; component && component->m_Created && !component->m_Removed)
        {
            component->OnApplicationQuit();
        }
    }
}

void Runtime::SetFocus(bool hasFocus)
{
    if (m_HasFocus == hasFocus)
    {
        return;
    }
    m_HasFocus = hasFocus;
    size_t count = m_Dispatch.size();
    for (size_t i = 0; i < count; ++i)
    {
        // Unlike the quit message, this goes only to active, enabled components; one that is off
        // gets no later notice of the change.
        if (Component* component = m_Dispatch[i]; component && component->m_Created && component->IsActiveAndEnabled())
        {
            component->OnFocusChanged(hasFocus);
        }
    }
}

} // namespace Engine
