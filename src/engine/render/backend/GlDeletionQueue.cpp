/*
 * Deletes the GL objects queued by their dead owners, one call per kind, and needs the GL context
 * to be current.
 */
#include "engine/render/backend/GlDeletionQueue.h"

namespace Engine
{

void GlDeletionQueue::Flush()
{
    if (!Buffers.empty())
    {
        glDeleteBuffers(static_cast<GLsizei>(Buffers.size()), Buffers.data());
        // Emptied straight after the delete: GL may give a freed name to a new object, which a
        // second delete would destroy.
        Buffers.clear();
    }
    if (!VertexArrays.empty())
    {
        glDeleteVertexArrays(static_cast<GLsizei>(VertexArrays.size()), VertexArrays.data());
        VertexArrays.clear();
    }
    if (!Textures.empty())
    {
        glDeleteTextures(static_cast<GLsizei>(Textures.size()), Textures.data());
        Textures.clear();
    }
    if (!Framebuffers.empty())
    {
        glDeleteFramebuffers(static_cast<GLsizei>(Framebuffers.size()), Framebuffers.data());
        Framebuffers.clear();
    }
    if (!Renderbuffers.empty())
    {
        glDeleteRenderbuffers(static_cast<GLsizei>(Renderbuffers.size()), Renderbuffers.data());
        Renderbuffers.clear();
    }
}

} // namespace Engine
