#pragma once
// Base of everything that draws an object (meshes, sprites, labels, lines): the material it draws
// with, shared or its own copy, shadow casting and sorting. The object's layer decides which
// cameras see it.

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Engine
{

class DrawContext;

class Renderer : public Component
{
public:
    // The material as shared with other renderers (never null: a white one by default).
    const std::shared_ptr<Material>& SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy, made from the shared material on first use; changing it changes
    // only this renderer.
    Material& GetMaterial();
    void SetMaterial(const Material& material);
    bool HasOwnMaterial() const { return m_OwnMaterial; }

    int Layer() const;
    void SetLayer(int layer);
    bool CastShadows() const { return m_CastShadows; }
    void SetCastShadows(bool cast) { m_CastShadows = cast; }
    // Quads with a higher order draw later (on top); meshes ignore it.
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    // Adds what the renderer shows to one camera's view; only called when enabled, active and on a
    // layer the camera sees.
    virtual void Draw(DrawContext& context) const = 0;

private:
    mutable std::shared_ptr<Material> m_Material;
    bool m_OwnMaterial = false;
    bool m_CastShadows = true;
    int m_SortingOrder = 0;
};

} // namespace Engine
