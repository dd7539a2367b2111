/*
 * Keeps plain pointer lists of the registered surfaces and agents, derives the active mesh from
 * the surfaces and updates the agents once per frame. Each change to the surfaces ends in
 * RefreshActiveMesh, which tells the agents only when the resulting mesh differs from the cached
 * one. Unregistering an agent during the frame pass leaves a null slot, so loops over agents test
 * for null, and the pass removes the slots once it is done.
 */
#include "engine/navigation/NavigationSystem.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>

namespace Engine
{

NavigationSystem& NavigationSystem::Get()
{
    Runtime& runtime = Runtime::Current();
    if (NavigationSystem* system = runtime.GetSystem<NavigationSystem>())
    {
        return *system;
    }
    return runtime.AddSystem<NavigationSystem>();
}

NavMesh* NavigationSystem::ActiveMesh() const
{
    // Walks from the newest registration back, passing over surfaces without a mesh: if A has one
    // and the later B has none, A's is used.
    for (auto surface = m_Surfaces.rbegin(); surface != m_Surfaces.rend(); ++surface)
    {
        if (*surface && (*surface)->Mesh())
        {
            return (*surface)->Mesh();
        }
    }
    return nullptr;
}

void NavigationSystem::Register(NavMeshSurface& surface)
{
    // A repeated registration keeps the surface's earlier place, and with it its rank in
    // ActiveMesh.
    if (std::find(m_Surfaces.begin(), m_Surfaces.end(), &surface) == m_Surfaces.end())
    {
        m_Surfaces.push_back(&surface);
    }
    RefreshActiveMesh();
}

void NavigationSystem::Unregister(NavMeshSurface& surface)
{
    std::erase(m_Surfaces, &surface);
    RefreshActiveMesh();
}

void NavigationSystem::Register(NavMeshAgent& agent)
{
    if (std::find(m_Agents.begin(), m_Agents.end(), &agent) == m_Agents.end())
    {
        m_Agents.push_back(&agent);
    }
}

void NavigationSystem::Unregister(NavMeshAgent& agent)
{
    auto found = std::find(m_Agents.begin(), m_Agents.end(), &agent);
    if (found == m_Agents.end())
    {
        return;
    }
    if (m_Updating)
    {
        // The pass in progress walks by index; the gap is closed when it ends.
        *found = nullptr;
        m_HasGaps = true;
    }
    else
    {
        m_Agents.erase(found);
    }
}

void NavigationSystem::RefreshActiveMesh()
{
    NavMesh* mesh = ActiveMesh();
    if (mesh == m_ActiveMesh)
    {
        return;
    }
    // Stored before the agents are told, so a refresh started from within one of their callbacks
    // finds no change and returns.
    m_ActiveMesh = mesh;
    // By index: an agent's re-placing may not add or remove agents, but a gap may be open.
    for (size_t i = 0; i < m_Agents.size(); ++i)
    {
        if (m_Agents[i])
        {
            m_Agents[i]->OnActiveMeshChanged(mesh);
        }
    }
}

void NavigationSystem::OnAnimate(float deltaTime)
{
    if (deltaTime <= 0.0f)
    {
        return;
    }
    m_Updating = true;
    // Agents enabled during the pass start planning with the next frame.
    const size_t count = m_Agents.size();
    // An index stays valid when a registration during the pass makes the vector reallocate; an
    // iterator would not.
    for (size_t i = 0; i < count; ++i)
    {
        NavMeshAgent* agent = m_Agents[i];
        if (agent && agent->IsActiveAndEnabled())
        {
            agent->UpdateAgent(deltaTime);
        }
    }
    m_Updating = false;
    if (m_HasGaps)
    {
        std::erase(m_Agents, nullptr);
        m_HasGaps = false;
    }
}

} // namespace Engine
