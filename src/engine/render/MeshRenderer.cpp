/*
 * Submits the mesh with its shared material and the transform's draw matrix; with no mesh or no
 * indices it submits nothing.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/DrawContext.h"
#include "engine/scene/SceneObject.h"

namespace Engine
{

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) : m_Mesh(std::move(mesh))
{
    // A null material leaves the base renderer's own starting material in place.
    if (material)
    {
        SetSharedMaterial(std::move(material));
    }
}

void MeshRenderer::Draw(DrawContext& context) const
{
    if (!m_Mesh || m_Mesh->Indices().empty())
    {
        return;
    }
    const Material& material = *SharedMaterial();
    context.AddMesh(*m_Mesh, material, GetTransform().DrawMatrix(), CastShadows() && !material.Transparent());
}

} // namespace Engine
