#pragma once
// The navigation of the current runtime: the active navigation mesh (the one of the loaded map) and
// the agents planning on it, whose velocities it updates once per frame after the routines.

#include "engine/runtime/FrameSystem.h"

#include <vector>

namespace Engine
{

class NavMesh;
class NavMeshAgent;
class NavMeshSurface;

class NavigationSystem : public FrameSystem
{
public:
    // The current runtime's navigation system, added on first use.
    static NavigationSystem& Get();

    // The mesh of the most recently enabled surface that is still enabled, or none.
    NavMesh* ActiveMesh() const;

    void Register(NavMeshSurface& surface);
    void Unregister(NavMeshSurface& surface);
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);

    void OnAnimate(float deltaTime) override;

private:
    friend class NavMeshSurface;

    // Re-places every agent when the active mesh is no longer the one they stand on.
    void RefreshActiveMesh();

    std::vector<NavMeshSurface*> m_Surfaces;
    std::vector<NavMeshAgent*> m_Agents;
    bool m_Updating = false;
    bool m_HasGaps = false;
    NavMesh* m_ActiveMesh = nullptr;
};

} // namespace Engine
