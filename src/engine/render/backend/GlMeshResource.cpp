/*
 * Holds a mesh's GL buffers and brings them up to date when they are asked for. For finds or
 * creates the resource in the mesh's own slot and uploads only when the versions differ. Creating
 * and uploading need a current GL context; destruction does not, since it only queues the names
 * for GlDeletionQueue::Flush.
 */
#include "engine/render/backend/GlMeshResource.h"

#include "engine/render/Mesh.h"

#include <algorithm>

namespace Engine
{

// Shares ownership of the queue, so it is still there when the destructor adds to it, however late
// the mesh dies.
GlMeshResource::GlMeshResource(std::shared_ptr<GlDeletionQueue> queue) : m_Queue(std::move(queue))
{
    glGenVertexArrays(1, &VertexArray);
    glGenBuffers(1, &Vertices);
    glGenBuffers(1, &Indices);
}

GlMeshResource::~GlMeshResource()
{
    m_Queue->VertexArrays.push_back(VertexArray);
    m_Queue->Buffers.push_back(Vertices);
    m_Queue->Buffers.push_back(Indices);
}

GlMeshResource& GlMeshResource::For(const Mesh& mesh, const std::shared_ptr<GlDeletionQueue>& queue)
{
    GpuSlot& slot = mesh.Gpu();
    // Null both for an empty slot and for one holding another kind of resource; either way a new
    // one takes its place.
    auto* resource = dynamic_cast<GlMeshResource*>(slot.Resource.get());
    if (!resource)
    {
        slot.Resource = std::make_shared<GlMeshResource>(queue);
        resource = static_cast<GlMeshResource*>(slot.Resource.get());
        // New buffers are empty, so a version left by the former resource must not match and skip
        // the upload.
        slot.UploadedVersion = 0;
    }
    if (slot.UploadedVersion != mesh.Version())
    {
        resource->Upload(mesh);
        slot.UploadedVersion = mesh.Version();
    }
    return *resource;
}

void GlMeshResource::Upload(const Mesh& mesh)
{
    // Interleaved: position 3, normal 3, uv 2, colour 4.
    constexpr size_t Stride = 12;
    size_t count = mesh.VertexCount();
    std::vector<float> data(count * Stride);
    for (size_t i = 0; i < count; ++i)
    {
        float* v = &data[i * Stride];
        const glm::vec3& p = mesh.Positions()[i];
        // A missing or short list is filled per vertex: normal straight up, coordinates zero,
        // colour white.
        glm::vec3 n = i < mesh.Normals().size() ? mesh.Normals()[i] : glm::vec3(0.0f, 1.0f, 0.0f);
        glm::vec2 uv = i < mesh.Uvs().size() ? mesh.Uvs()[i] : glm::vec2(0.0f);
        glm::vec4 c = i < mesh.Colours().size() ? mesh.Colours()[i] : glm::vec4(1.0f);
        float values[Stride] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
        std::copy(values, values + Stride, v);
    }
    glBindVertexArray(VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, Vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    // The vertex array remembers its index buffer, so this is bound while the vertex array is, and
    // that is unbound first at the end.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, Indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    const GLsizei stride = static_cast<GLsizei>(Stride * sizeof(float));
    const GLint sizes[4] = {3, 3, 2, 4};
    size_t offset = 0;
    // Offsets are counted in floats: 0, 3, 6 and 8, or bytes 0, 12, 24 and 32 within a 48-byte
    // vertex.
    for (GLuint attribute = 0; attribute < 4; ++attribute)
    {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, sizes[attribute], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(sizes[attribute]);
    }
    glBindVertexArray(0);
    // Taken from the same list as the index buffer, so the count and the buffer change together.
    IndexCount = static_cast<GLsizei>(mesh.Indices().size());
}

} // namespace Engine
