/*
 * Keeps the GL objects behind a texture in step with its CPU side. For is the entry point: it
 * finds or creates the resource in the texture's GPU slot, compares version numbers and calls
 * Upload when they differ. Upload fills the storage with pixels or, for a render target, passes on
 * to MakeTarget. A GL context must be current for this work. The destructor makes no GL calls and
 * leaves its names in the shared deletion queue.
 */
#include "engine/render/backend/GlTextureResource.h"

#include "engine/render/Texture.h"

namespace Engine
{

GlTextureResource::GlTextureResource(std::shared_ptr<GlDeletionQueue> queue) : m_Queue(std::move(queue))
{
    glGenTextures(1, &Name);
}

GlTextureResource::~GlTextureResource()
{
    // The names are queued, not deleted here; the shared pointer keeps the queue alive at least as
    // long as this resource.
    m_Queue->Textures.push_back(Name);
    // Framebuffer and Depth are generated together, so one test covers both.
    if (Framebuffer != 0)
    {
        m_Queue->Framebuffers.push_back(Framebuffer);
        m_Queue->Renderbuffers.push_back(Depth);
    }
}

GlTextureResource& GlTextureResource::For(const Texture& texture, const std::shared_ptr<GlDeletionQueue>& queue)
{
    GpuSlot& slot = texture.Gpu();
    auto* resource = dynamic_cast<GlTextureResource*>(slot.Resource.get());
    // The cast gives null for an empty slot and also for a resource of another type, which is then
    // replaced.
    if (!resource)
    {
        slot.Resource = std::make_shared<GlTextureResource>(queue);
        resource = static_cast<GlTextureResource*>(slot.Resource.get());
        // The slot may still hold the version its former resource had uploaded, which must not
        // count for the new one.
        slot.UploadedVersion = 0;
    }
    if (slot.UploadedVersion != texture.Version())
    {
        resource->Upload(texture);
        slot.UploadedVersion = texture.Version();
    }
    // Upload binds the texture but an unchanged one is not bound, so callers can't rely on the
    // binding after this.
    return *resource;
}

void GlTextureResource::MakeTarget(const Texture& texture)
{
    glBindTexture(GL_TEXTURE_2D, Name);
    // A null pointer allocates storage with undefined contents, so a target must be cleared or
    // fully drawn before it is sampled.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    const GLint filter = texture.Filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    // GL's default minifying filter expects mipmaps; without this the single-level texture would
    // be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A later upload keeps these names and gives them storage of the new size.
    if (Framebuffer == 0)
    {
        glGenFramebuffers(1, &Framebuffer);
        glGenRenderbuffers(1, &Depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, Depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, texture.Width(), texture.Height());
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // An upload can happen while another framebuffer is bound, so that binding is put back at the
    // end.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Name, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, Depth);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

void GlTextureResource::Upload(const Texture& texture)
{
    if (texture.IsRenderTarget())
    {
        MakeTarget(texture);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, Name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.Pixels().data());
    bool nearest = texture.Filter() == TextureFilter::Nearest;
    bool repeat = texture.Wrap() == TextureWrap::Repeat;
    // Repeating surface textures get mipmaps; clamped pictures (atlas, HUD) are drawn near 1:1.
    if (repeat && !nearest)
    {
        // Mipmaps are built from level 0, so this has to follow glTexImage2D.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    }
    else
    {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

} // namespace Engine
