#pragma once
// The OpenGL copy of a texture, kept in the texture's GPU slot and uploaded again when it changes;
// a render target gets empty storage and a framebuffer with a depth buffer to draw into.

#include "engine/render/GpuSlot.h"
#include "engine/render/backend/GlDeletionQueue.h"

#include <memory>

namespace Engine
{

class Texture;

class GlTextureResource : public GpuResource
{
public:
    explicit GlTextureResource(std::shared_ptr<GlDeletionQueue> queue);
    ~GlTextureResource() override;

    static GlTextureResource& For(const Texture& texture, const std::shared_ptr<GlDeletionQueue>& queue);

    GLuint Name = 0;
    // Render targets only.
    GLuint Framebuffer = 0;
    GLuint Depth = 0;

private:
    void Upload(const Texture& texture);
    void MakeTarget(const Texture& texture);

    std::shared_ptr<GlDeletionQueue> m_Queue;
};

} // namespace Engine
