/*
 * Hands out copies of templates and takes them back for reuse. Get pops a waiting copy from the
 * template's stack, or instantiates one when the stack has none, and records its instance id;
 * Return looks that id up, deactivates the copy and pushes it onto the same template's stack. The
 * static calls reach the pool through shared state, which enabling a pool fills in and which the
 * first scene unload after a pool is disabled clears again.
 */
#include "kitbase/Pool/ObjectPool.h"

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace Kitbase
{

namespace
{

// The pool's class-wide state, and the one-time scene-unload handler armed when a pool is disabled.
struct PoolState
{
    Engine::Ref<ObjectPool> Instance;
    bool IsInitialized = false;
    // Doubles as the armed flag: null means no handler is registered, and ArmedListener then has
    // no meaning.
    Engine::SceneManager* ArmedScenes = nullptr;
    int ArmedListener = 0;
};

PoolState& Shared()
{
    static PoolState state;
    return state;
}

} // namespace

ObjectPool* ObjectPool::Instance()
{
    PoolState& state = Shared();
    if (!state.Instance)
    {
        Engine::SceneObject& object = Engine::Runtime::Current().CreateObject("[Kitbase] ObjectPool");
        state.Instance = &object.AddComponent<ObjectPool>();
    }
    return state.Instance.Get();
}

bool ObjectPool::IsInitialized()
{
    return Shared().IsInitialized;
}

Engine::SceneObject& ObjectPool::Get(const Engine::Template& source)
{
    return Get(source, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), nullptr);
}

Engine::SceneObject& ObjectPool::Get(const Engine::Template& source, const glm::vec3& position,
                                     const glm::quat& rotation)
{
    return Get(source, position, rotation, nullptr);
}

Engine::SceneObject& ObjectPool::Get(const Engine::Template& source, const glm::vec3& position,
                                     const glm::quat& rotation, Engine::Transform* parent)
{
    ObjectPool& pool = *Instance();
    Engine::SceneObject* copy = nullptr;
    if (auto it = pool.m_Pool.find(&source); it != pool.m_Pool.end())
    {
        auto& stack = it->second;
        // The copy returned last is reused first. References whose object was destroyed while
        // pooled read as null and are popped on the way: with a live copy below two destroyed
        // ones, three pops hand out the live one.
        while (!copy && !stack.empty())
        {
            copy = stack.back().Get();
            stack.pop_back();
        }
    }
    if (!copy)
    {
        copy = parent ? &source.Instantiate(position, rotation, *parent) : &source.Instantiate(position, rotation);
    }
    else
    {
        Engine::Transform& transform = copy->GetTransform();
        // Pose and parent are set while the copy is still inactive, so anything that activation
        // triggers already sees the final placement.
        transform.SetPositionAndRotation(position, rotation);
        transform.SetParent(parent, true);
        copy->SetActive(true);
    }
    // New and reused copies are both recorded, because Return erased the entry of a reused one.
    // Without this entry Return would refuse the copy.
    pool.m_InstantiatedSceneObjects[copy->InstanceId()] = &source;
    return *copy;
}

bool ObjectPool::IsPoolObject(const Engine::SceneObject& instantiatedObject)
{
    ObjectPool* pool = Shared().Instance.Get();
    return pool && pool->m_InstantiatedSceneObjects.contains(instantiatedObject.InstanceId());
}

void ObjectPool::Return(Engine::SceneObject& instantiatedObject)
{
    // Reads the shared reference rather than calling Instance(), so returning an object never
    // creates a pool. With no pool the object is left as it is, still active.
    ObjectPool* pool = Shared().Instance.Get();
    if (!pool)
    {
        return;
    }
    auto record = pool->m_InstantiatedSceneObjects.find(instantiatedObject.InstanceId());
    // A second Return of the same copy also ends here, since the first one erased its record. This
    // keeps a copy from entering the stack twice and being handed to two callers.
    if (record == pool->m_InstantiatedSceneObjects.end())
    {
        Engine::Log::Error(instantiatedObject.Describe() +
                           " is not a Pool Object. To use PoolObject you have to Instantiate object via ObjectPool.Get");
        return;
    }
    // Read before the erase, which invalidates the iterator.
    const Engine::Template* source = record->second;
    pool->m_InstantiatedSceneObjects.erase(record);
    instantiatedObject.SetActive(false);
    instantiatedObject.GetTransform().SetParent(&pool->GetTransform(), true);
    pool->m_Pool[source].emplace_back(&instantiatedObject);
}

void ObjectPool::PreloadTemplates(std::span<const PreloadedTemplate> templates)
{
    std::vector<Engine::SceneObject*> copies;
    for (const PreloadedTemplate& entry : templates)
    {
        if (!entry.Template() || entry.Count() <= 0)
        {
            continue;
        }
        copies.clear();
        for (int32_t i = 0; i < entry.Count(); ++i)
        {
            copies.push_back(&Get(*entry.Template()));
        }
        // Copies go back only after all of an entry's have been taken; returned one by one, each
        // Get would pick up the same copy again. Copies already waiting count towards the total:
        // with 2 pooled and a Count of 3, two are reused, one is created and 3 wait afterwards.
        for (Engine::SceneObject* copy : copies)
        {
            Return(*copy);
        }
    }
}

void ObjectPool::MarkToSurviveSceneChanges()
{
    Engine::Runtime::Current().MarkSurviveSceneChanges(Instance()->Owner());
}

void ObjectPool::DomainReset()
{
    PoolState& state = Shared();
    state.Instance = nullptr;
    state.IsInitialized = false;
    // The handler belonged to a runtime that may be gone; forget it without touching it.
    state.ArmedScenes = nullptr;
    state.ArmedListener = 0;
}

size_t ObjectPool::PooledCount(const Engine::Template& source) const
{
    auto it = m_Pool.find(&source);
    return it == m_Pool.end() ? 0 : it->second.size();
}

void ObjectPool::OnEnable()
{
    PoolState& state = Shared();
    // The first pool enabled becomes the shared one; another enabled while the flag is set leaves
    // the shared state alone.
    if (state.IsInitialized)
    {
        return;
    }
    state.Instance = this;
    state.IsInitialized = true;
    // A handler left armed would clear the instance just set at the next scene unload.
    DisarmUnloadHandler();
}

void ObjectPool::OnStart()
{
    if (!m_PreloadedTemplates.empty())
    {
        PreloadTemplates(m_PreloadedTemplates);
    }
}

void ObjectPool::OnDisable()
{
    ArmUnloadHandler();
}

void ObjectPool::ArmUnloadHandler()
{
    PoolState& state = Shared();
    if (state.ArmedScenes)
    {
        return;
    }
    Engine::SceneManager& scenes = Engine::Runtime::Current().Scenes();
    state.ArmedScenes = &scenes;
    // Works once: it resets the shared state, then unregisters itself, so a later disable can arm
    // it again.
    state.ArmedListener = scenes.AddSceneUnloadedListener([](Engine::Scene&) {
        PoolState& shared = Shared();
        shared.IsInitialized = false;
        shared.Instance = nullptr;
        DisarmUnloadHandler();
    });
}

void ObjectPool::DisarmUnloadHandler()
{
    PoolState& state = Shared();
    if (!state.ArmedScenes)
    {
        return;
    }
    // The stored manager may belong to a runtime that is gone, so its address is compared with the
    // current one before it is used.
    if (Engine::Runtime::Exists() && &Engine::Runtime::Current().Scenes() == state.ArmedScenes)
    {
        state.ArmedScenes->RemoveListener(state.ArmedListener);
    }
    state.ArmedScenes = nullptr;
    state.ArmedListener = 0;
}

} // namespace Kitbase
