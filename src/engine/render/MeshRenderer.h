#pragma once
// Draws a mesh with the renderer's material at the object's world pose (the whole parent chain, so
// body parts on bone objects follow their bones).

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace Engine
{

class MeshRenderer : public Renderer
{
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material = nullptr);

    const std::shared_ptr<Mesh>& GetMesh() const { return m_Mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { m_Mesh = std::move(mesh); }

    void Draw(DrawContext& context) const override;

private:
    std::shared_ptr<Mesh> m_Mesh;
};

} // namespace Engine
