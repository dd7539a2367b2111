/*
 * Draws one FrameDraw at a time with OpenGL: Create opens the window, and Initialise builds the
 * programs, vertex arrays and shadow map before anything is drawn. Draw fills the shadow map,
 * uploads the quads, renders the views that have a target, then the screen's views and last the
 * overlay; Present swaps the window afterwards. DrawView splits a view into background, opaque
 * meshes, transparent meshes and quads. The passes share GL state such as the depth mask, the
 * scissor test and the bound framebuffer, so their order matters.
 */
#include "engine/render/backend/GlRenderBackend.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/backend/GlProgram.h"
#include "engine/render/backend/GlDeletionQueue.h"
#include "engine/render/backend/GlMeshResource.h"
#include "engine/render/backend/GlTextureResource.h"
#include "engine/render/backend/GlShaderSources.h"
#include "engine/render/backend/SdlGlWindow.h"

#include <algorithm>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine
{

std::unique_ptr<RenderBackend> GlRenderBackend::Create(const WindowSettings& settings, std::string& problem)
{
    std::unique_ptr<SdlGlWindow> window = SdlGlWindow::Open(settings, problem);
    if (!window)
    {
        return nullptr;
    }
    std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend(std::move(window)));
    // On failure the unique_ptr destroys the partly built backend, whose destructor copes with GL
    // names that were never created.
    if (!backend->Initialise(problem))
    {
        return nullptr;
    }
    return backend;
}

GlRenderBackend::GlRenderBackend(std::unique_ptr<SdlGlWindow> window)
    : m_Window(std::move(window)), m_Deletions(std::make_shared<GlDeletionQueue>()),
      m_Surface(std::make_unique<GlProgram>()), m_Shadow(std::make_unique<GlProgram>()),
      m_Sky(std::make_unique<GlProgram>()), m_Quad(std::make_unique<GlProgram>()),
      m_White(Texture::Solid(glm::vec4(1.0f)))
{
}

GlRenderBackend::~GlRenderBackend()
{
    // GL objects go while the context is still alive; the window goes last.
    m_White.reset();
    // Comes after the reset so that any names queued by the white texture's release are deleted
    // too.
    m_Deletions->Flush();
    // Names are still 0 when Initialise stopped early; GL ignores 0 in these delete calls.
    GLuint arrays[3] = {m_EmptyVertexArray, m_QuadVertexArray, m_ScreenVertexArray};
    glDeleteVertexArrays(3, arrays);
    GLuint buffers[2] = {m_QuadBuffer, m_ScreenBuffer};
    glDeleteBuffers(2, buffers);
    glDeleteFramebuffers(1, &m_ShadowFramebuffer);
    glDeleteTextures(1, &m_ShadowTexture);
    m_Surface.reset();
    m_Shadow.reset();
    m_Sky.reset();
    m_Quad.reset();
}

bool GlRenderBackend::Initialise(std::string& problem)
{
    std::string error;
    // The chain stops at the first program that fails, so error holds that program's message.
    if (!m_Surface->Build(GlShaderSources::SurfaceVertex(), GlShaderSources::SurfaceFragment(), error) ||
        !m_Shadow->Build(GlShaderSources::ShadowVertex(), GlShaderSources::ShadowFragment(), error) ||
        !m_Sky->Build(GlShaderSources::SkyVertex(), GlShaderSources::SkyFragment(), error) ||
        !m_Quad->Build(GlShaderSources::QuadVertex(), GlShaderSources::QuadFragment(), error))
    {
        problem = "shader build failed: " + error;
        return false;
    }
    // A core profile draw needs a bound vertex array even when the shader reads no attributes, as
    // in DrawSky.
    glGenVertexArrays(1, &m_EmptyVertexArray);
    // World quads and overlay quads have the same layout but separate buffers, so each list is
    // uploaded once per frame without replacing the other.
    for (auto [array, buffer] : {std::pair{&m_QuadVertexArray, &m_QuadBuffer}, std::pair{&m_ScreenVertexArray, &m_ScreenBuffer}})
    {
        glGenVertexArrays(1, array);
        glGenBuffers(1, buffer);
        glBindVertexArray(*array);
        glBindBuffer(GL_ARRAY_BUFFER, *buffer);
        const GLsizei stride = sizeof(QuadVertex);
        glEnableVertexAttribArray(0);
        // glVertexAttribPointer records the buffer bound at this moment in the bound vertex array,
        // so both binds above must come first. Locations 0, 1 and 2 must match the inputs in
        // QuadVertex's shader source.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, Position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, Uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(QuadVertex, Colour)));
    }
    glBindVertexArray(0);

    glGenTextures(1, &m_ShadowTexture);
    glBindTexture(GL_TEXTURE_2D, m_ShadowTexture);
    // Storage only, without data: DrawShadowMap clears and fills it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, ShadowMapSize, ShadowMapSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    // The default minifying filter expects mipmaps, and this texture has a single level; without
    // this line it would count as incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a lookup return the result of a comparison instead of the depth, as the surface
    // shader's sampler2DShadow requires. With GL_LEQUAL a fragment no farther from the light than
    // the stored depth gives 1, meaning lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m_ShadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_ShadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_ShadowTexture, 0);
    // The framebuffer has no colour attachment, so drawing and reading colour are switched off; GL
    // 3.3 would otherwise report it incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Unbound before the result is tested, so both outcomes leave the window's framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete)
    {
        problem = "the shadow map framebuffer is incomplete";
        return false;
    }
    Log::Info("Rendering with OpenGL on " + m_Window->RendererName());
    return true;
}

glm::ivec2 GlRenderBackend::DrawableSize() const
{
    return m_Window->DrawableSize();
}

void GlRenderBackend::PumpEvents(WindowEvents& events)
{
    m_Window->PumpEvents(events);
}

void GlRenderBackend::SetVSync(bool vsync)
{
    m_Window->SetVSync(vsync);
}

void GlRenderBackend::SetFullscreen(bool fullscreen)
{
    m_Window->SetFullscreen(fullscreen);
}

void GlRenderBackend::Present()
{
    m_Window->Swap();
}

// Gives the GL name to bind for a texture. A null texture becomes the solid white one, and as the
// shaders multiply by the sample, the material or vertex colour then shows unchanged.
unsigned GlRenderBackend::TextureName(const Texture* texture)
{
    return GlTextureResource::For(texture ? *texture : *m_White, m_Deletions).Name;
}

void GlRenderBackend::UploadQuads(unsigned buffer, const std::vector<QuadVertex>& vertices)
{
    if (vertices.empty())
    {
        // Skips the upload and leaves the old contents in the buffer; an empty list has no
        // vertices for a batch to draw.
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // Orphan last frame's storage, then fill: the driver never waits for a buffer still in use.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(QuadVertex)), nullptr, GL_STREAM_DRAW);
    // The buffer keeps its name when its storage is replaced, so the vertex array set up in
    // Initialise still points at it.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(QuadVertex)), vertices.data());
}

void GlRenderBackend::Draw(const FrameDraw& frame, RenderStats& stats)
{
    m_Deletions->Flush();
    // glClear obeys the scissor rectangle, so one left on would keep the shadow map from being
    // cleared fully.
    glDisable(GL_SCISSOR_TEST);
    // DrawMeshes tests the same two flags for u_HasShadows, so a map left from an earlier frame is
    // not sampled when this pass is skipped.
    if (frame.Light.Present && frame.Light.Shadows)
    {
        DrawShadowMap(frame, stats);
    }
    // One upload serves all views; each later draws its own range of batches from this buffer.
    UploadQuads(m_QuadBuffer, frame.Vertices);
    // Pictures drawn off screen first: the screen's overlay shows them this same frame.
    for (const ViewDraw& view : frame.Views)
    {
        if (view.Target)
        {
            GlTextureResource& target = GlTextureResource::For(*view.Target, m_Deletions);
            glBindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer);
            glDisable(GL_SCISSOR_TEST);
            DrawView(frame, view, stats);
            ++stats.Views;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, frame.ScreenSize.x, frame.ScreenSize.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // glClear also obeys the depth mask, and the previous frame's overlay leaves it off.
    glDepthMask(GL_TRUE);
    // Clears the whole screen to black, so parts that no view's viewport covers do not show old
    // pixels.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const ViewDraw& view : frame.Views)
    {
        if (!view.Target)
        {
            DrawView(frame, view, stats);
            ++stats.Views;
        }
    }

    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, frame.ScreenSize.x, frame.ScreenSize.y);
    UploadQuads(m_ScreenBuffer, frame.ScreenVertices);
    // One unit is one pixel with the origin at the bottom left: on an 800 by 600 screen the point
    // (400, 300) lands at (0, 0), the centre of clip space.
    glm::mat4 screen = glm::ortho(0.0f, static_cast<float>(frame.ScreenSize.x), 0.0f, static_cast<float>(frame.ScreenSize.y));
    // The overlay ignores depth, so its batches cover the views and each other purely in list
    // order.
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(m_ScreenVertexArray);
    DrawQuads(frame.ScreenBatches, 0, static_cast<uint32_t>(frame.ScreenBatches.size()), m_ScreenBuffer, screen,
              nullptr, stats);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// Renders the depth of the shadow casters as seen from the light into m_ShadowTexture. It leaves
// its own framebuffer and viewport bound, which Draw replaces before drawing any view.
void GlRenderBackend::DrawShadowMap(const FrameDraw& frame, RenderStats& stats)
{
    glBindFramebuffer(GL_FRAMEBUFFER, m_ShadowFramebuffer);
    glViewport(0, 0, ShadowMapSize, ShadowMapSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Both faces: the light's view may mirror the winding, and thin walls need their backs.
    glDisable(GL_CULL_FACE);
    // Pushes the stored depth away from the light, more on steep slopes, so that a surface does
    // not shadow itself through rounding. The surface shader subtracts a further small bias when
    // it compares.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    m_Shadow->Use();
    for (const MeshDraw& draw : frame.ShadowCasters)
    {
        // Lava casts no shadow, even when it is listed among the casters.
        if (draw.Surface->IsLava())
        {
            continue;
        }
        GlMeshResource& mesh = GlMeshResource::For(*draw.Geometry, m_Deletions);
        // DrawMeshes hands the same light matrix to the surface shader as u_ShadowMatrix; the two
        // must agree or lookups would land in the wrong place on the map.
        m_Shadow->Set("u_ModelViewProjection", frame.Light.ShadowViewProjection * draw.Model);
        glBindVertexArray(mesh.VertexArray);
        glDrawElements(GL_TRIANGLES, mesh.IndexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.DrawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

// Draws one view into whichever framebuffer the caller has bound. Opaque meshes go first and fill
// the depth buffer, then transparent meshes and quads are tested against it without writing to it.
void GlRenderBackend::DrawView(const FrameDraw& frame, const ViewDraw& view, RenderStats& stats)
{
    glViewport(view.Viewport.x, view.Viewport.y, view.Viewport.z, view.Viewport.w);
    // The viewport does not limit glClear; the scissor rectangle does, so clearing one view leaves
    // its neighbours alone.
    glScissor(view.Viewport.x, view.Viewport.y, view.Viewport.z, view.Viewport.w);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    switch (view.Clear)
    {
    case CameraClear::Sky:
        // No colour clear is needed, since the sky covers every pixel of the view.
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawSky(frame, view);
        break;
    case CameraClear::SolidColour:
        glClearColor(view.ClearColour.r, view.ClearColour.g, view.ClearColour.b, view.ClearColour.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClear::DepthOnly:
        // Keeps the colours already there, so this view is laid over the earlier ones without
        // being hidden by their depth.
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClear::Nothing:
        break;
    }
    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so a surface drawn later at exactly the same depth replaces the earlier
    // one.
    glDepthFunc(GL_LEQUAL);
    // Meshes wind clockwise seen from the front; flipping z for GL keeps that on screen. A target's
    // upside-down projection mirrors the winding once more.
    glEnable(GL_CULL_FACE);
    glFrontFace(view.Target ? GL_CCW : GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    DrawMeshes(frame, view, false, stats);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces still test depth but do not write it, so one cannot hide another that
    // is drawn after it.
    glDepthMask(GL_FALSE);
    DrawMeshes(frame, view, true, stats);

    // Quads are drawn from both sides, whichever way they wind.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(m_QuadVertexArray);
    // The depth test stays on from above, so opaque meshes hide the world's quads behind them.
    // They come in batch order, after all transparent meshes.
    DrawQuads(frame.Batches, view.FirstBatch, view.BatchCount, m_QuadBuffer, view.Projection * view.View, &view,
              stats);
    glBindVertexArray(0);
    // DrawQuads and the transparent pass turn depth writes off; a later depth clear would have no
    // effect without this.
    glDepthMask(GL_TRUE);
}

// Fills the view's background without touching depth, so everything drawn afterwards appears in
// front of it.
void GlRenderBackend::DrawSky(const FrameDraw& frame, const ViewDraw& view)
{
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    m_Sky->Use();
    // Lets the fragment shader turn a screen position back into a world position and from that
    // into a viewing direction.
    m_Sky->Set("u_InverseViewProjection", glm::inverse(view.Projection * view.View));
    m_Sky->Set("u_CameraPosition", view.CameraPosition);
    m_Sky->Set("u_Top", frame.Environment.SkyTop);
    m_Sky->Set("u_Horizon", frame.Environment.SkyHorizon);
    m_Sky->Set("u_Bottom", frame.Environment.SkyBottom);
    m_Sky->Set("u_HasLight", frame.Light.Present ? 1 : 0);
    m_Sky->Set("u_LightDirection", frame.Light.Direction);
    m_Sky->Set("u_LightColour", frame.Light.Colour * frame.Light.Intensity);
    glBindVertexArray(m_EmptyVertexArray);
    // Three vertices without any buffer: the vertex shader derives the corners from gl_VertexID.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

// Draws either the opaque or the transparent meshes of a view, so DrawView calls it twice.
// Uniforms shared by the whole view are set once, then those of each mesh and its material inside
// the loop.
void GlRenderBackend::DrawMeshes(const FrameDraw& frame, const ViewDraw& view, bool transparent, RenderStats& stats)
{
    // A member reused as scratch space: clearing keeps its capacity, so repeated calls seldom
    // allocate. It holds indices into frame.Meshes and is valid only within this call.
    m_Order.clear();
    for (uint32_t i = view.FirstMesh; i < view.FirstMesh + view.MeshCount; ++i)
    {
        if (frame.Meshes[i].Surface->Transparent() == transparent)
        {
            m_Order.push_back(i);
        }
    }
    if (m_Order.empty())
    {
        return;
    }
    if (transparent)
    {
        // Far to near; ties in submission order. std::sort works in place, stable_sort would allocate.
        std::sort(m_Order.begin(), m_Order.end(), [&](uint32_t a, uint32_t b) {
            // Distances 5, 9 and 5 at indices 0, 1 and 2 give the order 1, 0, 2.
            float da = frame.Meshes[a].Distance;
            float db = frame.Meshes[b].Distance;
            return da != db ? da > db : a < b;
        });
    }
    const RenderEnvironment& environment = frame.Environment;
    const LightDraw& light = frame.Light;
    GlProgram& program = *m_Surface;
    program.Use();
    program.Set("u_ViewProjection", view.Projection * view.View);
    program.Set("u_Time", frame.Time);
    program.Set("u_HasLight", light.Present ? 1 : 0);
    program.Set("u_LightDirection", light.Direction);
    program.Set("u_LightColour", light.Colour * light.Intensity);
    program.Set("u_HasShadows", light.Present && light.Shadows ? 1 : 0);
    program.Set("u_ShadowStrength", light.ShadowStrength);
    program.Set("u_ShadowMatrix", light.ShadowViewProjection);
    program.Set("u_AmbientSky", environment.AmbientSky);
    program.Set("u_AmbientGround", environment.AmbientGround);
    SetFog(program, view.Fog);
    program.Set("u_CameraPosition", view.CameraPosition);
    program.Set("u_Texture", 0);
    program.Set("u_ShadowMap", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_ShadowTexture);
    // Unit 0 is made active again so that the texture bound per mesh does not replace the shadow
    // map on unit 1.
    glActiveTexture(GL_TEXTURE0);
    for (uint32_t index : m_Order)
    {
        const MeshDraw& draw = frame.Meshes[index];
        const Material& material = *draw.Surface;
        // Fetched before the vertex array is bound below, as this call may upload the mesh first.
        GlMeshResource& mesh = GlMeshResource::For(*draw.Geometry, m_Deletions);
        program.Set("u_Model", draw.Model);
        // Normals need the inverse transpose to stay perpendicular under uneven scale: a model
        // scale of (2, 1, 1) scales them by (0.5, 1, 1), and the shader normalises the result.
        program.Set("u_NormalMatrix", glm::inverseTranspose(glm::mat3(draw.Model)));
        program.Set("u_UvTransform", glm::vec4(material.TextureScale(), material.TextureOffset()));
        program.Set("u_Colour", material.Colour());
        program.Set("u_Emission", material.Emission());
        // The numbers are those the surface shader tests in u_Mode. Lava is checked first, so it
        // wins over an unlit setting.
        program.Set("u_Mode", material.IsLava() ? 2 : material.Unlit() ? 1 : 0);
        if (material.IsLava())
        {
            program.Set("u_LavaScale", material.LavaScale());
            program.Set("u_LavaFlow", material.LavaFlowSpeed());
            program.Set("u_LavaGlow", material.LavaGlow());
            program.Set("u_LavaCrust", material.LavaCrust());
        }
        glBindTexture(GL_TEXTURE_2D, TextureName(material.MainTexture().get()));
        glBindVertexArray(mesh.VertexArray);
        glDrawElements(GL_TRIANGLES, mesh.IndexCount, GL_UNSIGNED_INT, nullptr);
        ++stats.DrawCalls;
        stats.Triangles += static_cast<uint64_t>(mesh.IndexCount / 3);
    }
    glBindVertexArray(0);
}

void GlRenderBackend::SetFog(GlProgram& program, const FogDraw& fog)
{
    program.Set("u_FogMode", static_cast<int>(fog.Mode));
    program.Set("u_FogColour", fog.Colour);
    program.Set("u_FogParams", glm::vec3(fog.Start, fog.End, fog.Density));
}

// Draws batches first to first + count - 1 from the given vertex buffer's matching vertex array,
// which the caller must have bound along with its choice of depth test. It leaves blending on,
// depth writes off and possibly a clip rectangle active, so the callers restore what they need.
void GlRenderBackend::DrawQuads(const std::vector<QuadBatch>& batches, uint32_t first, uint32_t count, unsigned buffer,
                                const glm::mat4& viewProjection, const ViewDraw* view, RenderStats& stats)
{
    if (count == 0)
    {
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    m_Quad->Use();
    m_Quad->Set("u_ViewProjection", viewProjection);
    m_Quad->Set("u_Texture", 0);
    static const FogDraw NoFog{};
    const FogDraw& fog = view ? view->Fog : NoFog;
    SetFog(*m_Quad, fog);
    m_Quad->Set("u_CameraPosition", view ? view->CameraPosition : glm::vec3(0.0f));
    // Tracks the fog mode the program holds now, so the uniform changes only when a batch differs.
    // With fog on, batches flagged fogged, plain, plain, fogged cause two changes: off at the
    // second and on again at the fourth.
    bool fogging = fog.Mode != FogMode::Off;
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    bool clipping = false;
    for (uint32_t i = first; i < first + count; ++i)
    {
        const QuadBatch& batch = batches[i];
        const bool fogged = batch.Fogged && fog.Mode != FogMode::Off;
        if (fogged != fogging)
        {
            m_Quad->Set("u_FogMode", static_cast<int>(fogged ? fog.Mode : FogMode::Off));
            fogging = fogged;
        }
        // A clip width of 0 or less means the batch is not clipped.
        if (batch.Clip.z > 0)
        {
            glEnable(GL_SCISSOR_TEST);
            glScissor(batch.Clip.x, batch.Clip.y, batch.Clip.z, batch.Clip.w);
            clipping = true;
        }
        else if (clipping)
        {
            glDisable(GL_SCISSOR_TEST);
            clipping = false;
        }
        glBindTexture(GL_TEXTURE_2D, TextureName(batch.Picture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.First), static_cast<GLsizei>(batch.Count));
        ++stats.DrawCalls;
        stats.Triangles += batch.Count / 3;
    }
}

// Copies the window's back buffer as RGBA with the top row first. It has to run after Draw and
// before Present, because the back buffer's contents are undefined after a swap. Without a
// drawable area it returns false and leaves the outputs untouched.
bool GlRenderBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height)
{
    glm::ivec2 size = DrawableSize();
    if (size.x <= 0 || size.y <= 0)
    {
        return false;
    }
    width = size.x;
    height = size.y;
    std::vector<uint8_t> upsideDown(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
    // GL reads bottom row first; pictures keep the top row first.
    size_t row = static_cast<size_t>(width) * 4;
    rgba.resize(upsideDown.size());
    // With a height of 4, output row 0 comes from row 3 of the GL data and output row 3 from row
    // 0.
    for (int y = 0; y < height; ++y)
    {
        std::copy_n(&upsideDown[static_cast<size_t>(height - 1 - y) * row], row, &rgba[static_cast<size_t>(y) * row]);
    }
    // Blending leaves arbitrary alpha in the back buffer, so every fourth byte is set to opaque.
    for (size_t i = 3; i < rgba.size(); i += 4)
    {
        rgba[i] = 255;
    }
    return true;
}

} // namespace Engine
