#pragma once
// Draws the world once per frame: finds the active cameras, renderers and the sun in the loaded
// scenes, builds the frame's draw lists (reusing their storage) and hands them to the backend,
// then presents. It also pumps the window's events at the start of the frame, so add it to the
// runtime before the input system.

#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ScreenDraw.h"
#include "engine/render/WindowEvents.h"
#include "engine/render/WindowSettings.h"
#include "engine/runtime/FrameSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class Camera;
class DirectionalLight;
class DrawContext;
class LiquidVolume;
class Renderer;

class RenderSystem : public FrameSystem, private WindowEvents
{
public:
    // Opens the game window with an OpenGL 3.3 core context; nullptr with a one-line reason when
    // there is no display or no such context, so the caller can run headless instead.
    static std::unique_ptr<RenderBackend> CreateWindowed(const WindowSettings& settings, std::string& problem);

    // Without a backend it draws nothing (the null backend).
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend = nullptr);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The render system of the current runtime, or nullptr.
    static RenderSystem* Find();

    bool IsHeadless() const { return m_Backend->IsHeadless(); }
    const RenderBackend& Backend() const { return *m_Backend; }
    // The drawable size in pixels (the virtual 1280 x 720 when headless).
    glm::ivec2 ScreenSize() const;
    RenderEnvironment& Environment() { return m_Environment; }
    // The HUD's immediate drawing for this frame; cleared when the next frame begins.
    ScreenDraw& Screen() { return m_Screen; }
    const RenderStats& Stats() const { return m_Stats; }
    void SetVSync(bool vsync) { m_Backend->SetVSync(vsync); }
    void SetFullscreen(bool fullscreen) { m_Backend->SetFullscreen(fullscreen); }

    // Draws the scene as it is now and writes it as a PNG; false (with a log line) when headless or
    // the file cannot be written.
    bool SaveScreenshot(const std::string& path);
    // Draws the scene as this one camera sees it (no other camera, nothing presented) and reads its
    // part of the screen back as RGBA, first row at the top; false when headless or unreadable.
    // For pictures made off screen, such as icons drawn from models.
    bool CaptureView(Camera& camera, std::vector<uint8_t>& rgba, int& width, int& height);

    void OnFrameBegin() override;
    void OnRender() override;

private:
    void OnQuitRequested() override;
    void OnFocusChanged(bool hasFocus) override;

    // Builds the draw lists and draws them into the back buffer; false when there is no room.
    bool DrawFrame();
    void Collect();
    void CollectView(Camera& camera);
    void CollectLight(const DirectionalLight& light);
    // A camera inside a liquid sees the liquid: its medium, and its glow laid over the view.
    void CollectMedium(const Camera& camera, DrawContext& context, ViewDraw& view) const;
    // The fog the view's meshes and world quads take.
    void CollectFog(ViewDraw& view) const;

    std::unique_ptr<RenderBackend> m_Backend;
    RenderEnvironment m_Environment;
    FrameDraw m_Frame;
    ScreenDraw m_Screen;
    RenderStats m_Stats;
    std::vector<Camera*> m_Cameras;
    std::vector<Renderer*> m_Renderers;
    std::vector<LiquidVolume*> m_Liquids;
    // While set, the only camera drawn (CaptureView).
    Camera* m_OnlyCamera = nullptr;
    // The frame's shadow casters have been taken from a screen view.
    bool m_HasShadowView = false;
};

} // namespace Engine
