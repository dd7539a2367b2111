#include "engine/navigation/NavMeshSurface.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationSystem.h"

namespace Engine
{

NavMeshSurface::NavMeshSurface() = default;

NavMeshSurface::NavMeshSurface(std::shared_ptr<NavMesh> mesh) : m_Mesh(std::move(mesh)) {}

NavMeshSurface::~NavMeshSurface() = default;

void NavMeshSurface::SetMesh(std::shared_ptr<NavMesh> mesh)
{
    // The old mesh lives until the agents standing on it have moved to the new one.
    std::shared_ptr<NavMesh> old = std::move(m_Mesh);
    m_Mesh = std::move(mesh);
    if (m_System)
    {
        m_System->RefreshActiveMesh();
    }
}

void NavMeshSurface::OnEnable()
{
    m_System = &NavigationSystem::Get();
    m_System->Register(*this);
}

void NavMeshSurface::OnDisable()
{
    if (m_System)
    {
        m_System->Unregister(*this);
        m_System = nullptr;
    }
}

} // namespace Engine
