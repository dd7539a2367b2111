#pragma once
// The OpenGL copy of a mesh (vertex array, interleaved vertex buffer, index buffer), kept in the
// mesh's GPU slot and uploaded again when the mesh changes.

#include "engine/render/GpuSlot.h"
#include "engine/render/backend/GlDeletionQueue.h"

#include <memory>

namespace Engine
{

class Mesh;

class GlMeshResource : public GpuResource
{
public:
    explicit GlMeshResource(std::shared_ptr<GlDeletionQueue> queue);
    ~GlMeshResource() override;

    // Uploads the mesh if it changed since the last upload; the resource lives in the mesh's slot.
    static GlMeshResource& For(const Mesh& mesh, const std::shared_ptr<GlDeletionQueue>& queue);

    GLuint VertexArray = 0;
    GLuint Vertices = 0;
    GLuint Indices = 0;
    GLsizei IndexCount = 0;

private:
    void Upload(const Mesh& mesh);

    std::shared_ptr<GlDeletionQueue> m_Queue;
};

} // namespace Engine
