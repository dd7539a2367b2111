#pragma once
// The windowed backend: draws a frame's lists with OpenGL 3.3 core into the SDL window (shadow
// map, sky, lit and lava surfaces, transparent surfaces far to near, camera-facing quads, then the
// screen overlay). This header stays free of GL and SDL so the render system can create it.

#include "engine/render/RenderBackend.h"
#include "engine/render/WindowSettings.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class GlProgram;
class SdlGlWindow;
class Texture;
struct GlDeletionQueue;

class GlRenderBackend : public RenderBackend
{
public:
    // nullptr with a one-line reason when no window or GL 3.3 core context can be had.
    static std::unique_ptr<RenderBackend> Create(const WindowSettings& settings, std::string& problem);
    ~GlRenderBackend() override;

    const char* Name() const override { return "opengl"; }
    bool IsHeadless() const override { return false; }
    glm::ivec2 DrawableSize() const override;
    void PumpEvents(WindowEvents& events) override;
    void Draw(const FrameDraw& frame, RenderStats& stats) override;
    void Present() override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    void SetVSync(bool vsync) override;
    void SetFullscreen(bool fullscreen) override;

private:
    explicit GlRenderBackend(std::unique_ptr<SdlGlWindow> window);
    bool Initialise(std::string& problem);

    void DrawShadowMap(const FrameDraw& frame, RenderStats& stats);
    void DrawView(const FrameDraw& frame, const ViewDraw& view, RenderStats& stats);
    void DrawSky(const FrameDraw& frame, const ViewDraw& view);
    void DrawMeshes(const FrameDraw& frame, const ViewDraw& view, bool transparent, RenderStats& stats);
    // view: the world's quads seen by it, fogged as it says; nullptr: the screen overlay, never fogged.
    void DrawQuads(const std::vector<QuadBatch>& batches, uint32_t first, uint32_t count, unsigned buffer,
                   const glm::mat4& viewProjection, const ViewDraw* view, RenderStats& stats);
    static void SetFog(GlProgram& program, const FogDraw& fog);
    void UploadQuads(unsigned buffer, const std::vector<QuadVertex>& vertices);
    unsigned TextureName(const Texture* texture);

    std::unique_ptr<SdlGlWindow> m_Window;
    std::shared_ptr<GlDeletionQueue> m_Deletions;
    std::unique_ptr<GlProgram> m_Surface;
    std::unique_ptr<GlProgram> m_Shadow;
    std::unique_ptr<GlProgram> m_Sky;
    std::unique_ptr<GlProgram> m_Quad;
    std::shared_ptr<Texture> m_White;
    unsigned m_EmptyVertexArray = 0;
    unsigned m_QuadVertexArray = 0;
    unsigned m_QuadBuffer = 0;
    unsigned m_ScreenVertexArray = 0;
    unsigned m_ScreenBuffer = 0;
    unsigned m_ShadowFramebuffer = 0;
    unsigned m_ShadowTexture = 0;
    std::vector<uint32_t> m_Order;
};

} // namespace Engine
