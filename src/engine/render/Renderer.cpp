/*
 * Hands out a renderer's material on demand: a default is made when first asked for, and a private
 * copy is split off only when a caller wants one to change.
 */
#include "engine/render/Renderer.h"

#include "engine/scene/SceneObject.h"

namespace Engine
{

const std::shared_ptr<Material>& Renderer::SharedMaterial() const
{
    if (!m_Material)
    {
        m_Material = std::make_shared<Material>();
    }
    return m_Material;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    m_Material = std::move(material);
    m_OwnMaterial = false;
}

Material& Renderer::GetMaterial()
{
    if (!m_OwnMaterial)
    {
        // Copying through SharedMaterial gives a renderer without a material a default to copy
        // from.
        m_Material = std::make_shared<Material>(*SharedMaterial());
        m_OwnMaterial = true;
    }
    return *m_Material;
}

void Renderer::SetMaterial(const Material& material)
{
    m_Material = std::make_shared<Material>(material);
    m_OwnMaterial = true;
}

int Renderer::Layer() const
{
    return Owner().Layer();
}

void Renderer::SetLayer(int layer)
{
    Owner().SetLayer(layer);
}

} // namespace Engine
