#pragma once
// GL objects whose owners have died, waiting to be deleted while the backend's context is current
// (a mesh or texture may die anywhere, the context is only current in the backend).

#include <epoxy/gl.h>
#include <vector>

namespace Engine
{

struct GlDeletionQueue
{
    std::vector<GLuint> Buffers;
    std::vector<GLuint> VertexArrays;
    std::vector<GLuint> Textures;
    std::vector<GLuint> Framebuffers;
    std::vector<GLuint> Renderbuffers;

    void Flush();
};

} // namespace Engine
