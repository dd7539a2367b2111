#pragma once
// Puts a built navigation mesh into the world: while this component is enabled its mesh is the one
// agents plan on. A map scene carries one; unloading the map takes the mesh away with it.

#include "engine/scene/Component.h"

#include <memory>

namespace Engine
{

class NavMesh;
class NavigationSystem;

class NavMeshSurface : public Component
{
public:
    NavMeshSurface();
    explicit NavMeshSurface(std::shared_ptr<NavMesh> mesh);
    ~NavMeshSurface() override;

    NavMesh* Mesh() const { return m_Mesh.get(); }
    // Replaces the mesh; agents on the old one are placed again on the new one.
    void SetMesh(std::shared_ptr<NavMesh> mesh);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<NavMesh> m_Mesh;
    NavigationSystem* m_System = nullptr;
};

} // namespace Engine
